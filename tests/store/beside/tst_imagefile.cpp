#include "TestFiles.h"
#include "store/beside/ImageFile.h"
#include "store/files/PictureFile.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class TestImageFile : public QObject {
    Q_OBJECT
private slots:
    void findsStoredImages_data();
    void findsStoredImages();
    void picturesByContent_data();
    void picturesByContent();
};

void TestImageFile::findsStoredImages_data()
{
    QTest::addColumn<QString>("stored");  // relative to a folder holding the files made below
    QTest::addColumn<QString>("expected"); // file name found, "" for none
    QTest::newRow("exact") << "Logo.GIF" << "Logo.GIF";
    QTest::newRow("other letter case") << "logo.gif" << "Logo.GIF";
    QTest::newRow("wildcard") << "*.jpg" << "b.jpg";
    QTest::newRow("wildcard any case") << "LOGO.*" << "Logo.GIF";
    QTest::newRow("one-letter wildcard") << "?.jpg" << "b.jpg";
    // Brackets are part of the name, not a set of letters.
    QTest::newRow("bracket") << "img[1].gif" << "img[1].gif";
    QTest::newRow("bracket any case") << "IMG[1].GIF" << "img[1].gif";
    QTest::newRow("bracket and wildcard") << "*[1].*" << "img[1].gif";
    QTest::newRow("bracket not a set") << "img1.gif" << "";
    // Other characters are themselves too, also beside a wildcard.
    QTest::newRow("plus and parenthesis") << "a+b*" << "a+b (1).png";
    QTest::newRow("plus is not repetition") << "aa+b*" << "";
    // A name the applet would cut at its comma is no match.
    QTest::newRow("comma in the found name") << "we*.png" << "";
#ifdef Q_OS_UNIX
    // Nor is anything but a regular file: reading a pipe never ends.
    QTest::newRow("pipe by name") << "pipe.gif" << "";
    QTest::newRow("pipe by wildcard") << "pip*" << "";
#endif
    QTest::newRow("missing") << "none.gif" << "";
    QTest::newRow("empty") << "" << "";
    // Only pictures count: a text file under a picture's name is no match,
    // and a wildcard passes over it to the first picture.
    QTest::newRow("text named .png") << "notes.png" << "";
    QTest::newRow("text named .png, any case") << "NOTES.PNG" << "";
    QTest::newRow("wildcard skips text") << "n*.png" << "nz.png";
    QTest::newRow("wildcard only text") << "note*" << "";
}

void TestImageFile::findsStoredImages()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(WriteFileBytes(dir.filePath("Logo.GIF"), "GIF89a g"));
    QVERIFY(WriteFileBytes(dir.filePath("b.jpg"), "\xFF\xD8\xFF j"));
    QVERIFY(WriteFileBytes(dir.filePath("img[1].gif"), "GIF87a i"));
    QVERIFY(WriteFileBytes(dir.filePath("a+b (1).png"), PngBytes("p")));
    QVERIFY(WriteFileBytes(dir.filePath("aab.png"), PngBytes("p")));
    QVERIFY(WriteFileBytes(dir.filePath("we ird,name.png"), PngBytes("p")));
    QVERIFY(WriteFileBytes(dir.filePath("notes.png"), "-----BEGIN PRIVATE KEY-----\n"));
    QVERIFY(WriteFileBytes(dir.filePath("nz.png"), PngBytes("z")));
#ifdef Q_OS_UNIX
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath("pipe.gif")).constData(), 0600) == 0);
#endif
    QString path = stored.isEmpty() ? QString() : dir.path() + "/" + stored;
    // Stored paths written on Windows use backslashes.
    if (QTest::currentDataTag() == QByteArray("other letter case"))
        path.replace('/', '\\');
    bool notPicture = true;
    const QString found = FindImageFile(path, &notPicture);
    if (expected.isEmpty())
        QVERIFY(found.isEmpty());
    else
        QCOMPARE(found, dir.filePath(expected));
    // Told apart from a missing file, for the message.
    QCOMPARE(notPicture, QByteArray(QTest::currentDataTag()).startsWith("text named")
                             || QTest::currentDataTag() == QByteArray("wildcard only text"));
}

void TestImageFile::picturesByContent_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("picture");
    QTest::newRow("PNG") << PngBytes("IHDR") << true;
    QTest::newRow("PNG signature cut short") << QByteArray("\x89PNG\r\n", 6) << false;
    QTest::newRow("GIF87a") << QByteArray("GIF87a\x01\x00") << true;
    QTest::newRow("GIF89a") << QByteArray("GIF89a\x01\x00") << true;
    QTest::newRow("GIF of another version") << QByteArray("GIF90a") << false;
    QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF") << true;
    QTest::newRow("WebP") << QByteArray("RIFF\x10\x00\x00\x00WEBPVP8 ", 16) << true;
    QTest::newRow("RIFF of a sound") << QByteArray("RIFF\x10\x00\x00\x00WAVEfmt ", 16) << false;
    QTest::newRow("BMP") << QByteArray("BM\x46\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00", 18)
                         << true;
    QTest::newRow("BM and a text") << QByteArray("BMW owners club: tonight at 8") << false;
    QTest::newRow("ICO") << QByteArray("\x00\x00\x01\x00\x01\x00\x10\x10", 8) << true;
    QTest::newRow("ICO of no image") << QByteArray("\x00\x00\x01\x00\x00\x00", 6) << false;
    QTest::newRow("SVG") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>") << true;
    QTest::newRow("SVG after BOM, declaration, comments and blanks")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- a -->\n\t<!-- b - c -->\n<svg>") << true;
    QTest::newRow("SVG with a DOCTYPE")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><svg>&x;</svg>")
        << false;
    QTest::newRow("SVG after another instruction") << QByteArray("<?xml-stylesheet href=\"a.css\"?><svg/>") << false;
    QTest::newRow("SVG in an unclosed comment") << QByteArray("<!-- <svg> ") << false;
    QTest::newRow("root that only starts with svg") << QByteArray("<svgx/>") << false;
    QTest::newRow("HTML page") << QByteArray("<html><body><svg></svg></body></html>") << false;
    QTest::newRow("text before the root") << QByteArray("hello <svg/>") << false;
    QTest::newRow("private key") << QByteArray("-----BEGIN OPENSSH PRIVATE KEY-----\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestImageFile::picturesByContent()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, picture);
    QCOMPARE(IsPictureContent(head), picture);
    // The same through a file.
    QTemporaryDir dir;
    QVERIFY(WriteFileBytes(dir.filePath("file.png"), head));
    QCOMPARE(IsPictureFile(dir.filePath("file.png")), picture);
}

QTEST_APPLESS_MAIN(TestImageFile)
#include "tst_imagefile.moc"
