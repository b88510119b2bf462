// The host program's start: options and help without a display, the database and
// account set it refuses, the mode it shows and never stores behind the user's back.
#include "host_options.h"
#include "host_startup.h"
#include "platform/db/db_connection.h"
#include "suite/db/open_db_connection.h"
#include "suite/demo/demo_data.h"
#include "suite/resources/resource_texts.h"
#include "suite/services/suite_settings.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using corvane::testing::TestDatabase;

// Arguments written as one line, split at blanks.
QStringList Args(const char* line) { return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

TEST(HostDisplay, NeedsADisplayOrAChosenPlatform) {
  struct Case { const char* display; const char* wayland; const char* platform; bool refused; };
  const Case cases[] = {{"", "", "", true},          {":0", "", "", false},        {"", "wayland-0", "", false},
                        {"", "", "offscreen", false}, {":73", "", "offscreen", false}};
  for (const Case& c : cases) {
    QProcessEnvironment env;
    if (*c.display) env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
    if (*c.wayland) env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.wayland));
    if (*c.platform) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
    const auto problem = DisplayProblem(env);
    EXPECT_EQ(problem.has_value(), c.refused) << c.display << c.wayland << c.platform;
    if (problem) EXPECT_TRUE(problem->contains(QStringLiteral("QT_QPA_PLATFORM=offscreen")));
  }
}

TEST(HostOptionsPassword, APasswordInTheConnectionIsNoticed) {
  struct Case { const char* db; bool password; };
  const Case cases[] = {{"postgresql://corvane@db.example/acc", false},
                        {"postgresql://corvane:secret@db.example/acc", true},
                        {"postgresql://db.example/acc?password=secret", true},
                        {"pg:host=db.example dbname=acc", false},
                        {"pg:host=db.example password=secret dbname=acc", true},
                        {"sqlite:/tmp/password=x.db", false}};
  for (const Case& c : cases) {
    QString error;
    const auto o = ParseHostOptions({QStringLiteral("corvane-host"), QStringLiteral("--db"), QString::fromLatin1(c.db)}, error);
    ASSERT_TRUE(o.has_value()) << c.db;
    EXPECT_EQ(o->passwordInDatabase, c.password) << c.db;
  }
}

// The program itself, and run.sh before it installs or builds anything, started
// without any display.
struct RunCase {
  const char* name;
  QString program;
  const char* arguments;
  int exitCode;
  std::vector<const char*> says;  // in what it prints
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class HostWithoutDisplay : public ::testing::TestWithParam<RunCase> {};

TEST_P(HostWithoutDisplay, AnswersOnTheTerminal) {
  const RunCase& c = GetParam();
  QProcess host;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
  host.setProcessEnvironment(env);
  host.start(c.program, Args(c.arguments));
  ASSERT_TRUE(host.waitForFinished(20000));
  EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(host.exitCode(), c.exitCode);
  const QString output = QString::fromLocal8Bit(host.readAllStandardOutput() + host.readAllStandardError());
  for (const char* text : c.says) EXPECT_TRUE(output.contains(QString::fromUtf8(text))) << output.toStdString();
}

const QString kHost = QStringLiteral(CORVANE_HOST_PROGRAM);

INSTANTIATE_TEST_SUITE_P(
    Host, HostWithoutDisplay,
    ::testing::Values(RunCase{"Help", kHost, "--help", 0, {"QT_QPA_PLATFORM=offscreen", "PGPASSWORD", "~/.pgpass"}},
                      RunCase{"BadOption", kHost, "--db x --date 31.12.2026", 1, {"--date wants yyyy-mm-dd"}},
                      RunCase{"MissingDatabaseOption", kHost, "", 1, {"--db is required"}},
                      RunCase{"NoDisplay", kHost, "--db sqlite:/tmp/x.db", 1, {"QT_QPA_PLATFORM=offscreen"}},
                      RunCase{"RunScript", QStringLiteral(CORVANE_SOURCE_DIR "/run.sh"), "", 1, {"QT_QPA_PLATFORM=offscreen"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the host offscreen until it prints what is expected (it then waits in a
// dialog, which is ended here) or ends on its own.
QString RunOffscreen(const QStringList& arguments, const QString& expected, const QString& dataHome = QString()) {
  QProcess host;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // A locale whose short date format writes "-", which the start-up requires.
  env.insert(QStringLiteral("LC_TIME"), QStringLiteral("en_CA.UTF-8"));
  env.remove(QStringLiteral("LC_ALL"));
  if (!dataHome.isEmpty()) env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
  host.setProcessEnvironment(env);
  host.start(kHost, arguments);
  QString output;
  for (int i = 0; i < 100 && !output.contains(expected); ++i) {
    const bool ended = host.waitForFinished(200);
    output += QString::fromLocal8Bit(host.readAllStandardError());
    if (ended) break;
  }
  if (host.state() != QProcess::NotRunning) {
    host.kill();
    host.waitForFinished(5000);
  }
  return output;
}

TEST(HostStart, NeverCreatesAMissingDatabase) {
  QTemporaryDir dir;
  for (const QString& path : {dir.filePath(QStringLiteral("typo.db")), dir.filePath(QStringLiteral("no/such/folder.db"))}) {
    const QString output = RunOffscreen({QStringLiteral("--db"), QStringLiteral("sqlite:") + path}, path);
    EXPECT_TRUE(output.contains(path)) << output.toStdString();
    EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
  }
}

class HostStartOnDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (db_.IsPostgres()) GTEST_SKIP() << "the program is started on a SQLite file";
    corvane::suite::GenerateDemoData(db_.Connection());
  }
  TestDatabase db_;
};

TEST_F(HostStartOnDemo, RefusesAnUnknownAccountSet) {
  const QString says = QStringLiteral("no account set 999");
  const QString output = RunOffscreen(QStringList{QStringLiteral("--db"), db_.ConnectionString()} +
                                          Args("--account-set 999 --language en-US"),
                                      says);
  EXPECT_TRUE(output.contains(says)) << output.toStdString();
}

TEST_F(HostStartOnDemo, ModeOnTheCommandLineIsNotStored) {
  QTemporaryDir dir;
  const QString shot = dir.filePath(QStringLiteral("host.png"));
  RunOffscreen({QStringLiteral("--db"), db_.ConnectionString(), QStringLiteral("--mode"), QStringLiteral("book"),
                QStringLiteral("--screenshot"), shot},
               QStringLiteral("\x01never"), dir.path());
  EXPECT_TRUE(QFile::exists(shot));  // the session ran
  // The print formats were made in the user's data folder, not beside the database.
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("corvane/ZQCOMSQL/Zqformat.db"))));
  const QString file = db_.ConnectionString().mid(QStringLiteral("sqlite:").size());
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).absolutePath() + QStringLiteral("/ZQCOMSQL")));
  const auto stored = db_.Connection().QueryValue(
      QStringLiteral("select count(*) from corvane_setting where name = ?"), {QStringLiteral("UseBankBooks")});
  EXPECT_EQ(stored.ToInt(), 0);
}

// In-process: what the start refuses, named in the session's language; one of
// our databases opens in a folder of any name.
TEST(HostDatabase, OpensOnlyOneOfOurDatabasesAndNamesWhatItRefuses) {
  QTemporaryDir dir;
  const corvane::suite::ResourceTexts texts(QStringLiteral("en-US"));
  const QString text = dir.filePath(QStringLiteral("notes.txt"));
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all, just some words to fill a page of text.\n");
  }
  const QString empty = dir.filePath(QStringLiteral("empty.db"));
  corvane::suite::OpenDbConnection(QStringLiteral("sqlite:") + empty)->Execute(QStringLiteral("create table t (a int)"));
  struct Case { QString database; const char* says; };  // says nothing: it opens
  std::vector<Case> cases = {{QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("missing.db")), "does not exist"},
                             {dir.filePath(QStringLiteral("missing.db")), "does not exist"},
                             {QStringLiteral("sqlite:") + dir.path(), "does not exist"},
                             {QStringLiteral("sqlite:") + text, "is not a bank reconciliation database"},
                             {QStringLiteral("sqlite:") + empty, "is not a bank reconciliation database"}};
  for (const char* folder : {"plain", "a#b", "50% off", "what?", "账套"}) {
    const QString path = dir.filePath(QString::fromUtf8(folder)) + QStringLiteral("/demo.db");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    corvane::suite::InstallSchema(*corvane::suite::OpenDbConnection(QStringLiteral("sqlite:") + path));
    cases.push_back({QStringLiteral("sqlite:") + path, nullptr});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database.toStdString());
    QString error;
    const bool opened = OpenExistingDatabase(c.database, texts, error) != nullptr;
    EXPECT_EQ(opened, c.says == nullptr) << error.toStdString();
    if (opened) continue;
    EXPECT_TRUE(error.contains(QString::fromLatin1(c.says))) << error.toStdString();
    const QString shown = c.database.startsWith(QLatin1String("sqlite:")) ? c.database.mid(7) : c.database;
    EXPECT_TRUE(error.contains(shown)) << error.toStdString();
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

TEST(HostDatabaseOnBothEngines, AccountSetsTheDatabaseHolds) {
  TestDatabase db;
  corvane::suite::GenerateDemoData(db.Connection());
  corvane::suite::SuiteSettings(db.Connection(), QStringLiteral("002")).Set(QStringLiteral("AccountSetName"), QStringLiteral("二号"));
  struct Case { const char* key; bool exists; };
  const Case cases[] = {{"001", true}, {" 001 ", true}, {"002", true}, {"999", false}, {"", false}, {"01", false}};
  for (const Case& c : cases) EXPECT_EQ(AccountSetExists(db.Connection(), QString::fromLatin1(c.key)), c.exists) << c.key;
  QString error;
  EXPECT_NE(OpenExistingDatabase(db.ConnectionString(), corvane::suite::ResourceTexts(), error), nullptr)
      << error.toStdString();
}

}  // namespace
