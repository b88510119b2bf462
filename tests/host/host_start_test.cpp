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

// The program itself, started without any display.
struct RunCase {
  const char* name;
  QStringList arguments;
  int exitCode;
  const char* says;  // in what it prints
};

class HostWithoutDisplay : public ::testing::TestWithParam<RunCase> {};

TEST_P(HostWithoutDisplay, AnswersOnTheTerminal) {
  const RunCase& c = GetParam();
  QProcess host;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  host.setProcessEnvironment(env);
  host.start(QStringLiteral(CORVANE_HOST_PROGRAM), c.arguments);
  ASSERT_TRUE(host.waitForFinished(20000));
  EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(host.exitCode(), c.exitCode);
  const QString output = QString::fromLocal8Bit(host.readAllStandardOutput() + host.readAllStandardError());
  EXPECT_TRUE(output.contains(QString::fromUtf8(c.says))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Host, HostWithoutDisplay,
    ::testing::Values(RunCase{"Help", {QStringLiteral("--help")}, 0, "QT_QPA_PLATFORM=offscreen"},
                      RunCase{"HelpNamesThePasswordEnvironment", {QStringLiteral("--help")}, 0, "PGPASSWORD"},
                      RunCase{"HelpNamesThePasswordFile", {QStringLiteral("--help")}, 0, "~/.pgpass"},
                      RunCase{"BadOption", {QStringLiteral("--db"), QStringLiteral("x"), QStringLiteral("--date"), QStringLiteral("31.12.2026")}, 1, "--date wants yyyy-mm-dd"},
                      RunCase{"MissingDatabaseOption", {}, 1, "--db is required"},
                      RunCase{"NoDisplay", {QStringLiteral("--db"), QStringLiteral("sqlite:/tmp/x.db")}, 1, "QT_QPA_PLATFORM=offscreen"}),
    [](const auto& info) { return std::string(info.param.name); });

// run.sh answers at once, before installing or building anything.
TEST(RunScript, SaysAtOnceThatItNeedsADisplay) {
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  run.setProcessEnvironment(env);
  run.start(QStringLiteral("bash"), {QStringLiteral(CORVANE_SOURCE_DIR "/run.sh")});
  ASSERT_TRUE(run.waitForFinished(20000));
  EXPECT_EQ(run.exitCode(), 1);
  EXPECT_TRUE(QString::fromLocal8Bit(run.readAllStandardError()).contains(QStringLiteral("QT_QPA_PLATFORM=offscreen")));
}

// Runs the host offscreen until it prints what is expected (it then waits in a
// dialog, which is ended here) or ends on its own.
QString RunOffscreen(const QStringList& arguments, const QString& expected, const QString& dataHome = QString()) {
  QProcess host;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (!dataHome.isEmpty()) env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
  host.setProcessEnvironment(env);
  host.start(QStringLiteral(CORVANE_HOST_PROGRAM), arguments);
  QString output;
  for (int i = 0; i < 100 && !output.contains(expected); ++i) {
    if (host.waitForFinished(200)) {
      output += QString::fromLocal8Bit(host.readAllStandardError());
      break;
    }
    output += QString::fromLocal8Bit(host.readAllStandardError());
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
  QString File() const { return db_.ConnectionString().mid(QStringLiteral("sqlite:").size()); }
  TestDatabase db_;
};

TEST_F(HostStartOnDemo, RefusesAnUnknownAccountSet) {
  const QString output = RunOffscreen({QStringLiteral("--db"), db_.ConnectionString(), QStringLiteral("--account-set"),
                                       QStringLiteral("999"), QStringLiteral("--language"), QStringLiteral("en-US")},
                                      QStringLiteral("no account set 999"));
  EXPECT_TRUE(output.contains(QStringLiteral("no account set 999"))) << output.toStdString();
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
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(File()).absolutePath() + QStringLiteral("/ZQCOMSQL")));
  const auto stored = db_.Connection().QueryValue(
      QStringLiteral("select count(*) from corvane_setting where name = ?"), {QStringLiteral("UseBankBooks")});
  EXPECT_EQ(stored.ToInt(), 0);
}

// In-process: what the start refuses, named in the session's language.
TEST(HostDatabase, RefusesWhatIsNotOneOfOurDatabases) {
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
  struct Case { QString database; const char* says; };
  const Case cases[] = {{QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("missing.db")), "does not exist"},
                        {dir.filePath(QStringLiteral("missing.db")), "does not exist"},
                        {QStringLiteral("sqlite:") + dir.path(), "does not exist"},
                        {QStringLiteral("sqlite:") + text, "is not a bank reconciliation database"},
                        {QStringLiteral("sqlite:") + empty, "is not a bank reconciliation database"}};
  for (const Case& c : cases) {
    QString error;
    EXPECT_EQ(OpenExistingDatabase(c.database, texts, error), nullptr) << c.database.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLatin1(c.says))) << error.toStdString();
    const QString shown = c.database.startsWith(QLatin1String("sqlite:")) ? c.database.mid(7) : c.database;
    EXPECT_TRUE(error.contains(shown)) << error.toStdString();
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

TEST(HostDatabase, FolderNamesWithUriCharactersOpen) {
  QTemporaryDir dir;
  const corvane::suite::ResourceTexts texts(QStringLiteral("en-US"));
  for (const char* folder : {"plain", "a#b", "50% off", "what?", "账套"}) {
    const QString path = dir.filePath(QString::fromUtf8(folder)) + QStringLiteral("/demo.db");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
      auto db = corvane::suite::OpenDbConnection(QStringLiteral("sqlite:") + path);
      corvane::suite::InstallSchema(*db);
    }
    QString error;
    EXPECT_NE(OpenExistingDatabase(QStringLiteral("sqlite:") + path, texts, error), nullptr) << folder << " "
                                                                                             << error.toStdString();
  }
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
