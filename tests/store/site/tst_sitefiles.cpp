// Hostile sites and project files: what a save and a site update may read,
// copy, write, rename and delete. Every case checks the files outside the
// site folder byte for byte before and after.
#include "TestFiles.h"
#include "html/SiteBlock.h"
#include "model/menu/AppletMenu.h"
#include "model/menu/AppletMenuItem.h"
#include "model/config/AppletParameters.h"
#include "store/files/FileSet.h"
#include "store/project/ProjectFile.h"
#include "store/site/SitePageText.h"
#include "store/site/SiteUpdate.h"
#include "store/project/StoredConfig.h"
#include "store/ini/IniFile.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const QByteArray kVictim = "<html><body><p>a file outside the site</p></body></html>\n";

// Every entry below dir, links as links (never followed), with its bytes or
// where it points.
QMap<QString, QByteArray> Tree(const QString &dir)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = QDir(dir).relativeFilePath(path);
        if (info.isSymLink())
            entries.insert(name, "-> " + QFile::encodeName(info.symLinkTarget()));
        else if (info.isDir())
            entries.insert(name, "folder");
        else if (!info.isFile())
            entries.insert(name, "special"); // a pipe: never read
        else
            entries.insert(name, ReadFileBytes(path));
    }
    return entries;
}

// A site and the world around it, in one temporary folder:
//   site/      site.qdx (lists index.html and sub/a.html), the pages
//   outside/   pics/logo.png, .ssh/id_ed25519 and other files a hostile
//              project may name
//   app/       the program folder: glidebar.js, Glidebar.class
struct CWorld {
    QTemporaryDir root;
    QString site, outside, app;
    CAppletParameters params;

    CWorld()
    {
        site = root.filePath("site");
        outside = root.filePath("outside");
        app = root.filePath("app");
        WriteFileBytes(app + "/glidebar.js", "// new script\n");
        WriteFileBytes(app + "/Glidebar.class", "new class");
        WriteFileBytes(site + "/index.html", "<html><head></head><body>\n<p>home</p>\n</body></html>\n");
        WriteFileBytes(site + "/sub/a.html", "<html><body>\n<p>a</p>\n</body></html>\n");
        WriteFileBytes(outside + "/pics/logo.png", PngBytes("logo"));
        WriteFileBytes(outside + "/pics/ok.svg",
                       "<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");
        WriteFileBytes(outside + "/pics/evil.svg",
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY k SYSTEM \"../.ssh/id_ed25519\">]>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\">&k;</svg>\n");
        WriteFileBytes(outside + "/.ssh/id_ed25519", "-----BEGIN OPENSSH PRIVATE KEY-----\nsecret\n");
        WriteFileBytes(outside + "/.ssh/id_rsa", "-----BEGIN RSA PRIVATE KEY-----\nsecret\n");
        WriteFileBytes(outside + "/notes.png", "not a picture at all\n");
        WriteFileBytes(outside + "/mixed/a.txt", "text first\n");
        WriteFileBytes(outside + "/mixed/b.png", PngBytes("b"));
        WriteFileBytes(outside + "/victim", kVictim);
        WriteFileBytes(outside + "/victims/a.html", kVictim);
#ifdef Q_OS_UNIX
        mkfifo(QFile::encodeName(outside + "/pipe.gif").constData(), 0600);
#endif
        params.m_ModernPage = 1;
        params.m_mmWidth = 90;
        params.m_mmHeight = 20;
        CAppletMenu &menu = *params.m_pMainMenu;
        menu.SetItemCount(2, 0);
        menu.GetItem(0)->m_strLabel = QStringLiteral("Home");
        menu.GetItem(0)->m_strLink = QStringLiteral("index.html");
        menu.GetItem(1)->m_strLabel = QStringLiteral("A");
        menu.GetItem(1)->m_strLink = QStringLiteral("sub/a.html");
        SetImage(outside + "/pics/logo.png");
        for (const char *page : {"index.html", "sub/a.html"}) {
            CSitePage listed;
            listed.strPath = QLatin1String(page);
            params.m_SitePages.append(listed);
        }
        WriteFileBytes(Project(), ProjectIniFor(params).ToBytes());
    }

    QString Project() const { return site + "/site.qdx"; }
    QString Site(const QString &name) const { return site + "/" + name; }

    void SetImage(const QString &stored, int item = 0) { params.m_pMainMenu->GetItem(item)->m_strImage = stored; }
    void SaveProject() { WriteFileBytes(Project(), ProjectIniFor(params).ToBytes()); }

    // Everything but the program folder.
    QMap<QString, QByteArray> All() const
    {
        QMap<QString, QByteArray> all;
        for (const QString &folder : {QStringLiteral("site"), QStringLiteral("outside")}) {
            const QMap<QString, QByteArray> tree = Tree(root.filePath(folder));
            for (auto it = tree.begin(); it != tree.end(); ++it)
                all.insert(folder + "/" + it.key(), it.value());
        }
        return all;
    }

    // `vantrel-gen site` and Finish: the project read, its pages updated.
    bool Update(QString *pError, QStringList *pReports = nullptr, const QStringList &pages = {})
    {
        CAppletParameters loaded;
        loaded.LoadProject(Project());
        CSiteUpdate update(Project(), loaded);
        if (!update.Choose(pages, pError))
            return false;
        update.Read();
        const CMessageReporter report = [pReports](const QString &message) {
            if (pReports)
                pReports->append(message);
        };
        return update.Save(SiteBlockMaker(loaded, report), app, false, pError);
    }

    // `vantrel-gen save` and the wizard's save: the page menu.htm in the site.
    bool Save(QString *pError)
    {
        return SavePage(Site("menu.htm"), site, params, QStringLiteral("<html>menu</html>"), app, pError);
    }
};

#ifdef Q_OS_UNIX
// Puts a link, or a second name of an outside file, where a file was.
bool PlantLink(const QString &target, const QString &at, bool hard)
{
    QFile::remove(at);
    QDir(at).removeRecursively();
    if (hard)
        return ::link(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
    return QFile::link(target, at);
}

CFileSet::EStep g_killStep;
int g_killFile;
void KillAtStep(CFileSet::EStep step, int nFile)
{
    if (step == g_killStep && nFile == g_killFile)
        raise(SIGKILL);
}

std::function<void()> *g_atLock = nullptr;
void ChangeAtLock(CFileSet::EStep step, int)
{
    if (step == CFileSet::EStep::Locked && g_atLock)
        (*g_atLock)();
}

std::function<void()> *g_beforeCommit = nullptr;
void ChangeBeforeCommit(CFileSet::EStep step, int)
{
    // The journal is written: all that is left before the commit is the
    // check of the pages.
    if (step == CFileSet::EStep::JournalWritten && g_beforeCommit)
        (*g_beforeCommit)();
}
#endif

} // namespace

class TestSiteFiles : public QObject {
    Q_OBJECT
private slots:
    void linksAreRefused_data();
    void linksAreRefused();
    void secondNamesAreNeverWrittenThrough_data();
    void secondNamesAreNeverWrittenThrough();
    void onlyPicturesAreCopied_data();
    void onlyPicturesAreCopied();
    void copiesThatWouldTakeAnotherName_data();
    void copiesThatWouldTakeAnotherName();
    void namesTheStoreCannotHold_data();
    void namesTheStoreCannotHold();
    void authorsFilesNamedLikeHelpers_data();
    void authorsFilesNamedLikeHelpers();
    void killedUpdateLeavesAllOldOrAllNew_data();
    void killedUpdateLeavesAllOldOrAllNew();
    void editJustBeforeTheCommit();
    void pictureReplacedAfterItWasChosen();
    void anotherUpdateMeanwhile();
    void anotherUpdateHoldsTheLock();
};

void TestSiteFiles::linksAreRefused_data()
{
    QTest::addColumn<QString>("how"); // "update" or "save"
    QTest::addColumn<QString>("at");  // in the site folder
    QTest::addColumn<bool>("folder"); // a link to a folder outside
    for (const char *at : {"index.html", "sub/a.html", "glidebar.js", "Glidebar.class", "logo.png", ".site.qdx.lock",
                           ".site.qdx.plan", ".site.qdx.commit", ".site.qdx.commit.new"})
        QTest::addRow("update, %s", at) << "update" << at << false;
    QTest::addRow("update, folder sub") << "update" << "sub" << true;
    for (const char *at : {"menu.htm", "menu.qdx", "glidebar.js", "Glidebar.class", "logo.png", ".menu.qdx.lock",
                           ".menu.qdx.plan", ".menu.qdx.commit"})
        QTest::addRow("save, %s", at) << "save" << at << false;
}

void TestSiteFiles::linksAreRefused()
{
#ifndef Q_OS_UNIX
    QSKIP("links");
#else
    QFETCH(QString, how);
    QFETCH(QString, at);
    QFETCH(bool, folder);
    CWorld w;
    QString error;
    // A first run makes every file there is to replace.
    QVERIFY2(how == "update" ? w.Update(&error) : w.Save(&error), qPrintable(error));
    QVERIFY(PlantLink(w.outside + (folder ? "/victims" : "/victim"), w.Site(at), false));
    const auto before = w.All();

    error.clear();
    QVERIFY(!(how == "update" ? w.Update(&error) : w.Save(&error)));
    QVERIFY2(error.contains(w.Site(at) + ": is a symbolic link"), qPrintable(error));
    QCOMPARE(w.All(), before);
#endif
}

void TestSiteFiles::secondNamesAreNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("at");
    QTest::addColumn<bool>("refused");
    for (const char *at : {"index.html", "sub/a.html", "glidebar.js", "Glidebar.class", "logo.png"})
        QTest::addRow("update, %s", at) << "update" << at << false;
    QTest::addRow("update, lock") << "update" << ".site.qdx.lock" << true;
    for (const char *at : {"menu.htm", "menu.qdx", "glidebar.js", "Glidebar.class", "logo.png"})
        QTest::addRow("save, %s", at) << "save" << at << false;
    QTest::addRow("save, lock") << "save" << ".menu.qdx.lock" << true;
}

void TestSiteFiles::secondNamesAreNeverWrittenThrough()
{
#ifndef Q_OS_UNIX
    QSKIP("hard links");
#else
    // A file in the site that is also a file outside it (a hard link): the
    // new content takes its name in the site, the file outside keeps its
    // bytes. A lock file with a second name is no lock of ours: refused,
    // and not truncated.
    QFETCH(QString, how);
    QFETCH(QString, at);
    QFETCH(bool, refused);
    CWorld w;
    QString error;
    QVERIFY2(how == "update" ? w.Update(&error) : w.Save(&error), qPrintable(error));
    QVERIFY(PlantLink(w.outside + "/victim", w.Site(at), true));
    QMap<QString, QByteArray> outsideBefore = Tree(w.outside);

    error.clear();
    const bool done = how == "update" ? w.Update(&error) : w.Save(&error);
    QCOMPARE(Tree(w.outside), outsideBefore);
    QCOMPARE(ReadFileBytes(w.outside + "/victim"), kVictim);
    if (refused) {
        QVERIFY(!done);
        QVERIFY2(error.contains(w.Site(at)) && error.contains("is not a lock file of Vantrel's"), qPrintable(error));
        QCOMPARE(ReadFileBytes(w.Site(at)), kVictim);
    } else {
        QVERIFY2(done, qPrintable(error));
        struct stat st {};
        QVERIFY(lstat(QFile::encodeName(w.Site(at)).constData(), &st) == 0);
        QCOMPARE(int(st.st_nlink), 1);
    }
#endif
}

void TestSiteFiles::onlyPicturesAreCopied_data()
{
    QTest::addColumn<QString>("stored"); // "@" stands for the outside folder
    QTest::addColumn<QString>("copied"); // the name of the copy in the site, "" for none
    QTest::addColumn<QString>("told");   // what the update reports of it, "" for nothing
    QTest::newRow("key outside") << "@/.ssh/id_ed25519" << "" << "is not a picture:";
    QTest::newRow("keys by wildcard") << "@/.ssh/id_*" << "" << "is not a picture:";
    QTest::newRow("text named .png") << "@/notes.png" << "" << "is not a picture:";
    QTest::newRow("SVG with a DOCTYPE") << "@/pics/evil.svg" << "" << "is not a picture:";
#ifdef Q_OS_UNIX
    QTest::newRow("pipe named .gif") << "@/pipe.gif" << "" << "Can't find";
#endif
    QTest::newRow("missing") << "@/pics/none.png" << "" << "Can't find";
    QTest::newRow("picture outside") << "@/pics/logo.png" << "logo.png" << "";
    QTest::newRow("SVG picture") << "@/pics/ok.svg" << "ok.svg" << "";
    QTest::newRow("wildcard passes over text") << "@/mixed/*" << "b.png" << "";
    QTest::newRow("backslashes") << "@\\pics\\logo.png" << "logo.png" << "";
}

void TestSiteFiles::onlyPicturesAreCopied()
{
    QFETCH(QString, stored);
    QFETCH(QString, copied);
    QFETCH(QString, told);
    CWorld w;
    stored.replace("@", w.outside);
    w.SetImage(stored);
    w.params.m_appBKImagePath = stored;
    w.SaveProject();
    const auto outsideBefore = Tree(w.outside);

    QString error;
    QStringList reports;
    QVERIFY2(w.Update(&error, &reports), qPrintable(error));
    QVERIFY2(w.Save(&error), qPrintable(error));
    QCOMPARE(Tree(w.outside), outsideBefore);
    // Only the pages, the project, script, class file and the picture.
    QStringList expected{"Glidebar.class", "glidebar.js", "index.html", "menu.htm", "menu.qdx", "site.qdx"};
    if (!copied.isEmpty())
        expected.append(copied);
    expected.sort();
    QCOMPARE(QDir(w.site).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
    if (!copied.isEmpty())
        QCOMPARE(ReadFileBytes(w.Site(copied)),
                 ReadFileBytes(copied == "b.png" ? w.outside + "/mixed/b.png" : w.outside + "/pics/" + copied));
    if (told.isEmpty()) {
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
    } else {
        // The item's and the background's, each naming the stored path.
        QCOMPARE(reports.size(), 2);
        for (const QString &report : reports)
            QVERIFY2(report.contains(told) && report.contains(":" + stored + ","), qPrintable(report));
    }
    // The page names no file that is not there.
    const QByteArray page = ReadFileBytes(w.Site("index.html"));
    QCOMPARE(page.contains("id_ed25519") || page.contains("notes.png") || page.contains("evil.svg"), false);
}

void TestSiteFiles::copiesThatWouldTakeAnotherName_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name");  // of a picture outside, named as an image
    QTest::addColumn<QString>("owner"); // the file whose name its copy would take
    for (const char *how : {"update", "save"}) {
        const bool save = QByteArray(how) == "save";
        QTest::addRow("%s, a page", how) << how << (save ? "menu.htm" : "index.html") << "@site";
        QTest::addRow("%s, the project file", how) << how << (save ? "menu.qdx" : "site.qdx") << "@site";
        QTest::addRow("%s, the script", how) << how << "glidebar.js" << "@app";
        QTest::addRow("%s, the class file", how) << how << "Glidebar.class" << "@app";
        QTest::addRow("%s, another picture", how) << how << "logo.png" << "@outside/pics";
    }
}

void TestSiteFiles::copiesThatWouldTakeAnotherName()
{
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(QString, owner);
    CWorld w;
    QString error;
    QVERIFY2(how == "update" ? w.Update(&error) : w.Save(&error), qPrintable(error));
    // A picture of the clashing name, named by the second item.
    const QString picture = w.outside + "/clash/" + name;
    QVERIFY(WriteFileBytes(picture, PngBytes("clash")));
    w.SetImage(picture, 1);
    w.SaveProject();
    const auto before = w.All();

    error.clear();
    QVERIFY(!(how == "update" ? w.Update(&error) : w.Save(&error)));
    owner.replace("@site", w.site).replace("@app", w.app).replace("@outside", w.outside);
    QVERIFY2(error.contains(picture) && error.contains(owner + "/" + name) && error.contains("would take the name"),
             qPrintable(error));
    QCOMPARE(w.All(), before);
}

void TestSiteFiles::namesTheStoreCannotHold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed"); // in the project file already, else named to join
    for (bool listed : {false, true}) {
        const char *where = listed ? "listed" : "named";
        QTest::addRow("tab, %s", where) << "tab\there.html" << listed;
        QTest::addRow("line feed, %s", where) << "line\nbreak.html" << listed;
        QTest::addRow("carriage return, %s", where) << "cr\r.html" << listed;
        QTest::addRow("backslash, %s", where) << "back\\slash.html" << listed;
        QTest::addRow("bell, %s", where) << "bell\a.html" << listed;
        QTest::addRow("delete, %s", where) << "del\x7f.html" << listed;
        QTest::addRow("folder with a tab, %s", where) << "sub\tfolder/page.html" << listed;
    }
}

void TestSiteFiles::namesTheStoreCannotHold()
{
    QFETCH(QString, name);
    QFETCH(bool, listed);
    CWorld w;
    QVERIFY(WriteFileBytes(w.Site(name), "<body>\n"));
    if (listed) {
        CSitePage page;
        page.strPath = name;
        w.params.m_SitePages.append(page);
    }
    // The list as a hand edit leaves it, whatever the file's format holds.
    const auto before = w.All();
    CSiteUpdate update(w.Project(), w.params);
    QString error;
    QVERIFY(!update.Choose(listed ? QStringList() : QStringList{w.Site(name)}, &error));
    QVERIFY2(error.contains("control character or a backslash"), qPrintable(error));
    QCOMPARE(w.All(), before);
}

void TestSiteFiles::authorsFilesNamedLikeHelpers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused"); // the update stops and tells; else it goes ahead
    QTest::newRow("temp of the first file") << ".site.qdx.new0" << QByteArray("mine") << false;
    QTest::newRow("second name of the first file") << ".site.qdx.old0" << QByteArray("mine") << false;
    QTest::newRow("temp with a token") << ".site.qdx.new1.abc" << QByteArray("mine") << false;
    QTest::newRow("in a sub folder") << "sub/.site.qdx.new1" << QByteArray("mine") << false;
    QTest::newRow("another suffix") << ".site.qdx.bak" << QByteArray("mine") << false;
    QTest::newRow("plan") << ".site.qdx.plan" << QByteArray("my plan for the site\n") << true;
    QTest::newRow("journal") << ".site.qdx.commit" << QByteArray("committed to it\n") << true;
    QTest::newRow("journal's temp") << ".site.qdx.commit.new" << QByteArray("new commitments\n") << true;
    QTest::newRow("lock") << ".site.qdx.lock" << QByteArray("locked away\n") << true;
}

void TestSiteFiles::authorsFilesNamedLikeHelpers()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    CWorld w;
    QVERIFY(WriteFileBytes(w.Site(name), bytes));
    QString error;
    for (int round = 0; round < 2; ++round) {
        const auto before = w.All();
        error.clear();
        const bool done = w.Update(&error);
        QCOMPARE(done, !refused);
        if (refused) {
            QVERIFY2(error.contains(w.Site(name)) && error.contains("move it away"), qPrintable(error));
            QCOMPARE(w.All(), before);
        }
        QVERIFY2(done || refused, qPrintable(error));
        QCOMPARE(ReadFileBytes(w.Site(name)), bytes);
    }
    // A page named like one is refused by name.
    if (!refused) {
        QVERIFY(WriteFileBytes(w.Site(".site.qdx.new9.html"), "<body>\n"));
        const auto before = w.All();
        QVERIFY(!w.Update(&error, nullptr, {w.Site(".site.qdx.new9.html")}));
        QVERIFY2(error.contains("named like one of Vantrel's own files"), qPrintable(error));
        QCOMPARE(w.All(), before);
    }
}

void TestSiteFiles::killedUpdateLeavesAllOldOrAllNew_data()
{
    using S = CFileSet::EStep;
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("file");
    QTest::addColumn<bool>("allNew");
    // The project file, two pages, the script, the class file, one picture.
    QTest::newRow("lock taken") << int(S::Locked) << -1 << false;
    QTest::newRow("plan written") << int(S::PlanWritten) << -1 << false;
    for (int i = 0; i < 6; ++i)
        QTest::addRow("temp %d written", i) << int(S::TempWritten) << i << false;
    QTest::newRow("journal written, not in place") << int(S::JournalWritten) << -1 << false;
    QTest::newRow("pages checked") << int(S::Checked) << -1 << false;
    QTest::newRow("journal in place") << int(S::Committed) << -1 << true;
    for (int i = 0; i < 6; ++i)
        QTest::addRow("file %d renamed", i) << int(S::Renamed) << i << true;
    QTest::newRow("folders flushed") << int(S::Flushed) << -1 << true;
    QTest::newRow("journal removed, lock held") << int(S::Finished) << -1 << true;
}

void TestSiteFiles::killedUpdateLeavesAllOldOrAllNew()
{
#ifndef Q_OS_UNIX
    QSKIP("needs fork");
#else
    QFETCH(int, step);
    QFETCH(int, file);
    QFETCH(bool, allNew);
    CWorld w;
    QString error;
    QVERIFY2(w.Update(&error), qPrintable(error));
    const auto old = w.All();
    // What the next update brings: a new script, class file, picture and menu.
    QVERIFY(WriteFileBytes(w.app + "/glidebar.js", "// newer script\n"));
    QVERIFY(WriteFileBytes(w.app + "/Glidebar.class", "newer class"));
    QVERIFY(WriteFileBytes(w.outside + "/pics/logo.png", PngBytes("newer logo")));
    CAppletParameters next;
    next.LoadProject(w.Project());
    next.m_pMainMenu->GetItem(0)->m_strLabel = QStringLiteral("Home, newer");

    g_killStep = CFileSet::EStep(step);
    g_killFile = file;
    const pid_t pid = fork();
    if (pid == 0) {
        CFileSet::SetStepHook(KillAtStep);
        CSiteUpdate update(w.Project(), next);
        update.Choose({}, nullptr);
        update.Read();
        update.Save(SiteBlockMaker(next), w.app, false, nullptr);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // Whoever reads the project next finishes or undoes the update.
    RecoverInterruptedSave(w.Project());
    const auto now = w.All();
    QCOMPARE(now.keys(), old.keys()); // no helper file left, nothing more
    for (const char *name : {"site/index.html", "site/sub/a.html", "site/site.qdx", "site/glidebar.js",
                             "site/Glidebar.class", "site/logo.png"})
        QVERIFY2((now.value(name) != old.value(name)) == allNew, name);
    QCOMPARE(now.value("site/logo.png"), allNew ? PngBytes("newer logo") : PngBytes("logo"));
    QCOMPARE(now.value("site/glidebar.js"), QByteArray(allNew ? "// newer script\n" : "// new script\n"));
    QCOMPARE(now.value("site/index.html").contains("Home, newer"), allNew);
    QVERIFY2(w.Update(&error), qPrintable(error));
#endif
}

void TestSiteFiles::editJustBeforeTheCommit()
{
#ifndef Q_OS_UNIX
    QSKIP("step hook in a forked update");
#else
    // Another program saves a page after every file of the update was
    // written, just before it commits: the update stops, their page is
    // theirs and nothing else changed either.
    CWorld w;
    QString error;
    QVERIFY2(w.Update(&error), qPrintable(error));
    QVERIFY(WriteFileBytes(w.app + "/glidebar.js", "// newer script\n"));
    QVERIFY(WriteFileBytes(w.outside + "/pics/logo.png", PngBytes("newer logo")));
    // A changed menu, so that every page is written again (a page whose
    // menu is up to date is left alone, and their edit with it).
    CAppletParameters changed;
    QVERIFY(changed.LoadProject(w.Project()));
    changed.m_pMainMenu->GetItem(0)->m_strLabel = QStringLiteral("Home, newer");
    QVERIFY2(SavePage(w.Site("site.htm"), w.site, changed, QStringLiteral("<html>menu</html>"), w.app, &error),
             qPrintable(error));
    const auto old = w.All();
    QByteArray theirs = ReadFileBytes(w.Site("sub/a.html"));
    theirs.replace("<p>a</p>", "<p>their edit</p>");
    std::function<void()> edit = [&] { WriteFileBytes(w.Site("sub/a.html"), theirs); };
    g_beforeCommit = &edit;
    CFileSet::SetStepHook(ChangeBeforeCommit);
    const bool done = w.Update(&error);
    CFileSet::SetStepHook(nullptr);
    g_beforeCommit = nullptr;
    QVERIFY(!done);
    QVERIFY2(error.contains(w.Site("sub/a.html")) && error.contains("changed since it was read"), qPrintable(error));
    auto expected = old;
    expected.insert("site/sub/a.html", theirs);
    QCOMPARE(w.All(), expected);
#endif
}

void TestSiteFiles::pictureReplacedAfterItWasChosen()
{
#ifndef Q_OS_UNIX
    QSKIP("step hook");
#else
    // The picture is checked again on the file that is copied: one that
    // became something else after the update chose it is not published.
    CWorld w;
    QString error;
    QVERIFY2(w.Update(&error), qPrintable(error));
    const auto before = w.All();
    const QByteArray key = ReadFileBytes(w.outside + "/.ssh/id_ed25519");
    std::function<void()> swap = [&] { WriteFileBytes(w.outside + "/pics/logo.png", key); };
    g_atLock = &swap;
    CFileSet::SetStepHook(ChangeAtLock);
    const bool done = w.Update(&error);
    CFileSet::SetStepHook(nullptr);
    g_atLock = nullptr;
    QVERIFY(!done);
    QVERIFY2(error.contains(w.outside + "/pics/logo.png: is not a picture"), qPrintable(error));
    auto expected = before;
    expected.insert("outside/pics/logo.png", key);
    QCOMPARE(w.All(), expected);
#endif
}

void TestSiteFiles::anotherUpdateMeanwhile()
{
    // Two updates read the same project; the second saves after the first
    // finished: it is told so by name, not as a changed page, and writes
    // nothing.
    CWorld w;
    QString error;
    QVERIFY2(w.Update(&error), qPrintable(error));
    CAppletParameters second;
    second.LoadProject(w.Project());
    CSiteUpdate late(w.Project(), second);
    QVERIFY(late.Choose({}, &error));
    late.Read();

    w.params.m_pMainMenu->GetItem(0)->m_strLabel = QStringLiteral("First");
    w.SaveProject();
    QVERIFY2(w.Update(&error), qPrintable(error));
    const auto afterFirst = w.All();

    error.clear();
    QVERIFY(!late.Save(SiteBlockMaker(second), w.app, false, &error));
    QVERIFY2(error.contains("another update of this project is running"), qPrintable(error));
    QVERIFY2(!error.contains("changed since it was read"), qPrintable(error));
    QCOMPARE(w.All(), afterFirst);
}

void TestSiteFiles::anotherUpdateHoldsTheLock()
{
    // Another update holds the project's lock for longer than this one
    // waits (ten seconds): told by name, nothing written.
    CWorld w;
    QString error;
    QVERIFY2(w.Update(&error), qPrintable(error));
    CAppletParameters loaded;
    loaded.LoadProject(w.Project());
    CSiteUpdate update(w.Project(), loaded);
    QVERIFY(update.Choose({}, &error));
    update.Read();
    CFileSet other(w.Project());
    QVERIFY(other.Lock(0));
    const auto before = w.All();
    QVERIFY(!update.Save(SiteBlockMaker(loaded), w.app, false, &error));
    QVERIFY2(error.contains("another update of this project is running"), qPrintable(error));
    QCOMPARE(w.All(), before);
}

QTEST_APPLESS_MAIN(TestSiteFiles)
#include "tst_sitefiles.moc"
