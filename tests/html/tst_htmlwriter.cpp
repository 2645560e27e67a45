#include "TestFiles.h"
#include "html/HtmlEscape.h"
#include "html/ItemName.h"
#include "model/menu/AppletMenu.h"
#include "model/menu/AppletMenuItem.h"
#include "model/config/AppletParameters.h"

#include <QtTest>
#include <climits>

namespace {

const int kMax = INT_MAX;
const int kMin = INT_MIN;

// Gives the root menu `count` items and, for each "index:count" pair of
// `subs` (separated by ';'), a sub menu of that many items.
void BuildMenu(CAppletParameters &p, int count, const QString &subs)
{
    p.m_pMainMenu->SetItemCount(count, 0);
    for (const QString &pair : subs.split(';', Qt::SkipEmptyParts)) {
        const int item = pair.section(':', 0, 0).toInt();
        const int items = pair.section(':', 1, 1).toInt();
        p.m_pMainMenu->GetSubMenu(item)->SetItemCount(items, 0);
    }
}

// The value of the param line `name`; a null text when there is none.
QString ParamValue(const QString &html, const QString &name)
{
    const QString head = "\t<param name=\"" + name + "\" value=\"";
    const int at = html.indexOf(head);
    if (at < 0)
        return QString();
    const int from = at + head.size();
    return html.mid(from, html.indexOf("\">\r\n", from) - from);
}

// The names of all param lines, in order.
QStringList ParamNames(const QString &html)
{
    QStringList names;
    static const QRegularExpression re("\t<param name=\"([^\"]*)\"");
    for (auto it = re.globalMatch(html); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// Every style field by its stored name.
QHash<QString, int *> FieldsByName(CAppletParameters &p)
{
    QHash<QString, int *> f;
    f["m_Align"] = &p.m_Align;
    f["m_appBKColor"] = &p.m_appBKColor;
    for (bool sub : {false, true}) {
        const QString m = sub ? "m_sm" : "m_mm";
        const CMenuStyle ms = MenuStyleFields(p, sub);
        f[m + "BKColor"] = ms.pBKColor;
        f[m + "BKStyle"] = ms.pBKStyle;
        f[m + "MenuAlign"] = ms.pMenuAlign;
        f[m + "Width"] = ms.pWidth;
        f[m + "Height"] = ms.pHeight;
        f[m + "ItemGap"] = ms.pItemGap;
        f[m + "BorderThick"] = ms.pBorderThick;
        for (int state = 1; state <= 3; ++state) {
            const QString i = sub ? "m_si" : "m_mi";
            const QString s = QString::number(state);
            const CItemStyle is = ItemStyleFields(p, sub, state);
            f[i + "BKColor" + s] = is.pBKColor;
            f[i + "FRColor" + s] = is.pFRColor;
            f[i + "ItemBorderStyle" + s] = is.pBorderStyle;
            f[i + "ItemFillStyle" + s] = is.pFillStyle;
            f[i + "FontName" + s] = is.pFontName;
            f[i + "FontSize" + s] = is.pFontSize;
            f[i + "FontStyle" + s] = is.pFontStyle;
            f[i + "Align" + s] = is.pAlign;
        }
    }
    return f;
}

struct CollectedMessages {
    QStringList messages;
    CMessageReporter Reporter()
    {
        return [this](const QString &m) { messages << m; };
    }
};

// A page that uses every kind of value; its images lie in `dir`.
void MakeDemoPage(CAppletParameters &p, const QTemporaryDir &dir)
{
    QVERIFY(WriteFileBytes(dir.filePath("bg.jpg"), "\xFF\xD8\xFF j"));
    QVERIFY(WriteFileBytes(dir.filePath("home.gif"), "GIF89a g"));

    p.m_HTMLTitle = "Demo";
    p.m_Align = 2;
    p.m_appBKColor = 0x336699;
    p.m_appBKImagePath = dir.filePath("bg.jpg");
    p.m_xPos = 5;
    p.m_yPos = 6;
    p.m_mmBKColor = 0xFFFFFF;
    p.m_mmBKStyle = 3;
    p.m_mmMenuAlign = 1;
    p.m_mmWidth = 80;
    p.m_mmHeight = 20;
    p.m_mmItemGap = 2;
    p.m_mmBorderThick = 1;
    p.m_smBKColor = 0xFF;
    p.m_smBKStyle = 1;
    p.m_smMenuAlign = 0;
    p.m_smWidth = 100;
    p.m_smHeight = 18;
    p.m_smItemGap = 0;
    p.m_smBorderThick = 4;
    // Main items: Normal, Mouse Move; Mouse Click stays all zero.
    p.m_miBKColor1 = 0xFF0000;
    p.m_miFRColor1 = 0x00FF00;
    p.m_miItemBorderStyle1 = 1;
    p.m_miItemFillStyle1 = 2;
    p.m_miFontName1 = 1;
    p.m_miFontSize1 = 3;
    p.m_miFontStyle1 = 1;
    p.m_miAlign1 = 5;
    p.m_miBKColor2 = 0x0080FF;
    p.m_miItemFillStyle2 = 9;
    p.m_miFontName2 = 2;
    p.m_miFontSize2 = 12;
    p.m_miFontStyle2 = 2;
    p.m_miAlign2 = 8;
    p.m_siBKColor1 = 0x123456;
    p.m_siFRColor1 = 0xFFFFFF;
    p.m_siItemBorderStyle1 = 2;
    p.m_siFontSize2 = 11;
    p.m_siAlign2 = 7;
    p.m_siItemFillStyle3 = 5;
    p.m_siItemBorderStyle3 = 1;
    p.m_siFontName3 = 1;
    p.m_siFontSize3 = 1;
    p.m_siFontStyle3 = 1;
    p.m_siAlign3 = 3;

    BuildMenu(p, 2, "1:2");
    CAppletMenu &root = *p.m_pMainMenu;
    root.GetItem(0)->m_strLabel = "Home";
    root.GetItem(0)->m_strImage = dir.filePath("home.gif");
    root.GetItem(0)->m_strTarget = "_self";
    root.GetItem(0)->m_strLink = "index.htm";
    root.GetItem(1)->m_strLabel = "Products";
    CAppletMenu &sub = *root.GetSubMenu(1);
    sub.GetItem(0)->m_strLabel = "A";
    sub.GetItem(0)->m_strTarget = "_blank";
    sub.GetItem(0)->m_strLink = "a.htm";
    sub.GetItem(1)->m_strLabel = "B";
    sub.GetItem(1)->m_strLink = "http://example.com/b";
}

// The classic page text of MakeDemoPage.
QString DemoPageText()
{
    // Horizontal main menu of two 80-wide items 2 apart from (5, 6); the sub
    // menu of item 1 opens at 5 + 82 + 40, 6 + 15.
    return QString::fromLatin1(
        "<html>\r\n"
        "<head><title>Demo</title></head>\n"
        "<p align=\"Right\">\r\n"
        "<applet code=\"Glidebar.class\" align=\"baseline\" width=\"229\" height=\"59\">\r\n"
        "\t<param name=\"ApBKImg\" value=\"bg.jpg\">\r\n"
        "\t<param name=\"ApBKColor\" value=\"996633\">\r\n"
        "\t<param name=\"ApCo\" value=\"5,6\">\r\n"
        "\t<param name=\"Notice\" value=\"Menu made with Vantrel\">\r\n"
        "\t<param name=\"MMStyle\" value=\"ffffff,12,h,80,20,2,1\">\r\n"
        "\t<param name=\"SMStyle\" value=\"ff0000,02,v,100,18,0,4\">\r\n"
        "\t<param name=\"MIStyle1\" value=\"0000ff,00ff00,22,h,16,b,cr,\">\r\n"
        "\t<param name=\"MIStyle2\" value=\"ff8000,000000,91,c,72,i,rr,\">\r\n"
        "\t<param name=\"MIStyle3\" value=\"000000,000000,01,t,9,p,ll,\">\r\n"
        "\t<param name=\"SIStyle1\" value=\"563412,ffffff,03,t,9,p,ll,\">\r\n"
        "\t<param name=\"SIStyle2\" value=\"000000,000000,01,t,48,p,rc,\">\r\n"
        "\t<param name=\"SIStyle3\" value=\"000000,000000,52,h,12,b,cl,\">\r\n"
        "\t<param name=\"I0-0\" value=\"Home,home.gif,_self,index.htm\">\r\n"
        "\t<param name=\"I0-1\" value=\"Products,,,\">\r\n"
        "\t<param name=\"I1-0\" value=\"A,,_blank,a.htm\">\r\n"
        "\t<param name=\"I1-1\" value=\"B,,,http://example.com/b\">\r\n"
        "\t<param name=\"Misc\" value=\"2,2,2,1-1,\">\r\n"
        "</applet>\r\n"
        "</p>\r\n"
        "</html>");
}

} // namespace

class TestHtmlWriter : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    void fullPageText();
    void lineEnds_data();
    void lineEnds();
    void menuTable_data();
    void menuTable();
    void codes_data();
    void codes();
    void appletSize_data();
    void appletSize();
    void absurdValuesGiveAPage();
    void missingImagesReportedEachTime();
    void filesThatAreNoPicturesReportedAndLeftOut();
    void eachImageLookedUpOncePerPage();
    void foundImagesWrittenAsFound_data();
    void foundImagesWrittenAsFound();
    void escaping_data();
    void escaping();
    void insertedTextsEscaped();
    void modernPageText_data();
    void modernPageText();
    void todaysHeadLines_data();
    void todaysHeadLines();
    void todaysLookParams_data();
    void todaysLookParams();
    void linkListEntries_data();
    void linkListEntries();
    void itemNames_data();
    void itemNames();
    void menuLandmarkName_data();
    void menuLandmarkName();
    void codeLinksReported();
    void largePagesWrittenWhole_data();
    void largePagesWrittenWhole();
};

void TestHtmlWriter::workedExample()
{
    CAppletParameters p;
    p.m_xPos = p.m_yPos = 10;
    p.m_mmWidth = 100;
    p.m_mmHeight = 20;
    p.m_mmItemGap = 2;
    p.m_smWidth = 120;
    p.m_smHeight = 20;
    p.m_smItemGap = 0;
    BuildMenu(p, 2, "1:2");

    const QRect rect = p.GetAppletRect();
    QCOMPARE(rect.width(), 182);
    QCOMPARE(rect.height(), 89);
    const QString html = p.GenerateHTML();
    QVERIFY(html.contains("align=\"baseline\" width=\"182\" height=\"89\">\r\n"));
    QCOMPARE(ParamNames(html).filter(QRegularExpression("^I")),
             QStringList({"I0-0", "I0-1", "I1-0", "I1-1"}));
    QCOMPARE(ParamValue(html, "Misc"), QString("2,2,2,1-1,"));
}

// A small configuration whose every value differs from its neighbours', so
// that a swapped field or state shows.
void TestHtmlWriter::fullPageText()
{
    QTemporaryDir dir;
    CAppletParameters p;
    MakeDemoPage(p, dir);
    CAppletMenu &sub = *p.m_pMainMenu->GetSubMenu(1);

    CollectedMessages collected;
    const QString html = p.GenerateHTML(collected.Reporter());
    QVERIFY(collected.messages.isEmpty());
    QCOMPARE(html.toLatin1(), DemoPageText().toLatin1());
    // The item lines of one menu on their own.
    QCOMPARE(p.GenerateItemParams(sub, 7),
             QString("\t<param name=\"I7-0\" value=\"A,,_blank,a.htm\">\r\n"
                     "\t<param name=\"I7-1\" value=\"B,,,http://example.com/b\">\r\n"));
}

void TestHtmlWriter::lineEnds_data()
{
    QTest::addColumn<int>("rootCount");
    QTest::addColumn<QString>("subs");
    QTest::addColumn<QString>("label"); // given to every item
    QTest::newRow("default menu") << 4 << "" << "";
    QTest::newRow("sub menus") << 3 << "0:2;2:5" << "";
    QTest::newRow("no items") << 0 << "" << "";
    QTest::newRow("line breaks in a label") << 2 << "1:1" << "a\r\nb\nc\rd";
}

// Line 2 ends in LF alone, every other line in CR LF, and nothing follows
// the closing tag.
void TestHtmlWriter::lineEnds()
{
    QFETCH(int, rootCount);
    QFETCH(QString, subs);
    QFETCH(QString, label);
    CAppletParameters p;
    p.m_HTMLTitle = label;
    BuildMenu(p, rootCount, subs);
    if (!label.isEmpty()) {
        for (auto &item : p.m_pMainMenu->m_items) {
            item->m_strLabel = label;
            if (item->m_pSubMenu)
                for (auto &subItem : item->m_pSubMenu->m_items)
                    subItem->m_strLabel = label;
        }
    }
    const QByteArray html = p.GenerateHTML().toLatin1();
    QVERIFY(html.endsWith("</html>"));
    const QList<QByteArray> lines = html.split('\n');
    int itemLines = rootCount;
    for (auto &item : p.m_pMainMenu->m_items)
        if (item->m_pSubMenu)
            itemLines += item->m_pSubMenu->GetCount();
    // 4 head lines, 12 fixed params, the items, Misc, 3 closing lines.
    QCOMPARE(lines.size(), 4 + 12 + itemLines + 1 + 3);
    for (int i = 0; i < lines.size() - 1; ++i) {
        if (i == 1)
            QVERIFY2(!lines[i].contains('\r'), lines[i].constData());
        else
            QVERIFY2(lines[i].endsWith('\r') && lines[i].count('\r') == 1, lines[i].constData());
    }
    QCOMPARE(lines.last(), QByteArray("</html>"));
}

void TestHtmlWriter::menuTable_data()
{
    QTest::addColumn<int>("rootCount");
    QTest::addColumn<QString>("subs");
    QTest::addColumn<QString>("misc");
    QTest::addColumn<QStringList>("itemNames");
    QTest::newRow("no sub menus") << 4 << "" << "1,4,"
                                  << QStringList{"I0-0", "I0-1", "I0-2", "I0-3"};
    QTest::newRow("sub menus on items 0 and 2")
        << 3 << "0:2;2:4" << "3,3,2,4,0-1,2-2,"
        << QStringList{"I0-0", "I0-1", "I0-2", "I1-0", "I1-1", "I2-0", "I2-1", "I2-2", "I2-3"};
    QTest::newRow("sub menu on the last item only")
        << 3 << "2:1" << "2,3,1,2-1," << QStringList{"I0-0", "I0-1", "I0-2", "I1-0"};
    QTest::newRow("empty sub menu") << 1 << "0:0" << "2,1,0,0-1," << QStringList{"I0-0"};
    QTest::newRow("no items") << 0 << "" << "1,0," << QStringList{};
}

void TestHtmlWriter::menuTable()
{
    QFETCH(int, rootCount);
    QFETCH(QString, subs);
    QFETCH(QString, misc);
    QFETCH(QStringList, itemNames);
    CAppletParameters p;
    BuildMenu(p, rootCount, subs);
    // A third level is never written.
    if (rootCount > 0 && !subs.isEmpty()) {
        CAppletMenu *sub = p.m_pMainMenu->GetItem(subs.section(':', 0, 0).toInt())->m_pSubMenu.get();
        if (sub->GetCount() > 0)
            sub->GetSubMenu(0);
    }
    const QString html = p.GenerateHTML();
    QCOMPARE(ParamValue(html, "Misc"), misc);
    QStringList names = ParamNames(html);
    QCOMPARE(names.takeLast(), QString("Misc"));
    QCOMPARE(names.mid(12), itemNames);
}

void TestHtmlWriter::codes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("line");  // param name, or "p" for the paragraph
    QTest::addColumn<int>("position");  // field of the comma-separated value
    QTest::addColumn<QString>("code");

    auto rows = [](const QString &field, const QString &line, int position,
                   std::initializer_list<std::pair<int, const char *>> codes) {
        for (const auto &[value, code] : codes)
            QTest::addRow("%s %d", qPrintable(field), value)
                << field << value << line << position << QString::fromLatin1(code);
    };
    rows("m_Align", "p", 0, {{0, "Center"}, {1, "Left"}, {2, "Right"}, {3, ""}, {-1, ""}});
    rows("m_appBKColor", "ApBKColor", 0,
         {{0, "000000"}, {0xFFFFFF, "ffffff"}, {0xFF, "ff0000"}, {0xFF00, "00ff00"},
          {0xFF0000, "0000ff"}, {0x0080FF, "ff8000"}, {0x7F563412, "123456"}, {-1, "ffffff"}});
    for (bool sub : {false, true}) {
        const QString line = sub ? "SMStyle" : "MMStyle";
        const QString f = sub ? "m_sm" : "m_mm";
        rows(f + "BKColor", line, 0, {{0x0A0B0C, "0c0b0a"}});
        rows(f + "BKStyle", line, 1, {{0, "01"}, {1, "02"}, {2, "11"}, {3, "12"}, {4, ""}, {-1, ""}});
        rows(f + "MenuAlign", line, 2, {{0, "v"}, {1, "h"}, {2, ""}});
        rows(f + "Width", line, 3, {{640, "640"}, {kMin, "-2147483648"}});
        rows(f + "Height", line, 4, {{480, "480"}});
        rows(f + "ItemGap", line, 5, {{7, "7"}});
        rows(f + "BorderThick", line, 6, {{kMax, "2147483647"}});
    }
    // Each table on a different item kind and state, so a mix-up of states shows.
    rows("m_miBKColor2", "MIStyle2", 0, {{0xFF, "ff0000"}});
    rows("m_siFRColor3", "SIStyle3", 1, {{0xFF0000, "0000ff"}});
    rows("m_miItemFillStyle1", "MIStyle1", 2,
         {{0, "01"}, {1, "11"}, {2, "21"}, {3, "31"}, {4, "41"}, {5, "51"}, {6, "61"},
          {7, "71"}, {8, "81"}, {9, "91"}, {-3, "-31"}});
    rows("m_siItemBorderStyle2", "SIStyle2", 2,
         {{0, "01"}, {1, "02"}, {2, "03"}, {-1, "00"}, {kMax, "02147483648"}});
    rows("m_miFontName3", "MIStyle3", 3, {{0, "t"}, {1, "h"}, {2, "c"}, {3, ""}});
    rows("m_siFontSize1", "SIStyle1", 4,
         {{0, "9"}, {1, "12"}, {2, "14"}, {3, "16"}, {4, "18"}, {5, "20"}, {6, "22"},
          {7, "24"}, {8, "26"}, {9, "28"}, {10, "36"}, {11, "48"}, {12, "72"}, {13, ""},
          {kMin, ""}});
    rows("m_miFontStyle2", "MIStyle2", 5, {{0, "p"}, {1, "b"}, {2, "i"}, {3, ""}});
    rows("m_siAlign3", "SIStyle3", 6,
         {{0, "ll"}, {1, "lc"}, {2, "lr"}, {3, "cl"}, {4, "cc"}, {5, "cr"}, {6, "rl"},
          {7, "rc"}, {8, "rr"}, {9, ""}, {-1, ""}});
}

// One field set, every other zero: the code lands in its place of its line
// and every other style line keeps the zero values.
void TestHtmlWriter::codes()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, line);
    QFETCH(int, position);
    QFETCH(QString, code);

    const QHash<QString, QString> zero = {
        {"p", "Center"},
        {"ApBKColor", "000000"},
        {"MMStyle", "000000,01,v,0,0,0,0"},
        {"SMStyle", "000000,01,v,0,0,0,0"},
        {"MIStyle1", "000000,000000,01,t,9,p,ll,"},
        {"MIStyle2", "000000,000000,01,t,9,p,ll,"},
        {"MIStyle3", "000000,000000,01,t,9,p,ll,"},
        {"SIStyle1", "000000,000000,01,t,9,p,ll,"},
        {"SIStyle2", "000000,000000,01,t,9,p,ll,"},
        {"SIStyle3", "000000,000000,01,t,9,p,ll,"},
    };
    CAppletParameters p;
    int *target = FieldsByName(p).value(field);
    QVERIFY(target);
    *target = value;
    const QString html = p.GenerateHTML();

    for (auto it = zero.cbegin(); it != zero.cend(); ++it) {
        QString actual;
        if (it.key() == "p") {
            const int from = html.indexOf("<p align=\"") + 10;
            actual = html.mid(from, html.indexOf("\">\r\n", from) - from);
        } else {
            actual = ParamValue(html, it.key());
        }
        QString expected = it.value();
        if (it.key() == line) {
            QStringList fields = expected.split(',');
            fields[position] = code;
            expected = fields.join(',');
        }
        QCOMPARE(actual, expected);
    }
}

void TestHtmlWriter::appletSize_data()
{
    QTest::addColumn<int>("mmAlign");
    QTest::addColumn<int>("smAlign");
    QTest::addColumn<QList<int>>("values"); // x, y, mm width, height, gap, sm width, height, gap
    QTest::addColumn<int>("rootCount");
    QTest::addColumn<QString>("subs");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    using L = QList<int>;
    QTest::newRow("worked example") << 0 << 0 << L{10, 10, 100, 20, 2, 120, 20, 0} << 2 << "1:2" << 182 << 89;
    QTest::newRow("vertical, vertical subs")
        << 0 << 0 << L{5, 7, 80, 24, 3, 150, 18, 1} << 5 << "0:3;2:6;4:1" << 197 << 194;
    QTest::newRow("vertical, horizontal subs")
        << 0 << 1 << L{0, 0, 90, 20, 2, 60, 20, 4} << 3 << "1:4;2:2" << 299 << 81;
    QTest::newRow("horizontal, vertical subs")
        << 1 << 0 << L{10, 0, 70, 25, 5, 100, 20, 2} << 4 << "0:2;3:5" << 372 << 128;
    QTest::newRow("horizontal, horizontal subs")
        << 1 << 1 << L{3, 4, 50, 30, 0, 40, 15, 2} << 6 << "2:3;5:2" << 362 << 43;
    QTest::newRow("horizontal, no subs") << 1 << 0 << L{0, 0, 60, 20, 4, 0, 0, 0} << 4 << "" << 252 << 20;
    QTest::newRow("odd sizes round down") << 0 << 0 << L{0, 0, 101, 23, 1, 10, 10, 0} << 2 << "1:1" << 101 << 53;
    QTest::newRow("empty root menu") << 0 << 0 << L{10, 0, 100, 20, 2, 0, 0, 0} << 0 << "" << 0 << 0;
    QTest::newRow("main box off the left")
        << 0 << 0 << L{-200, 0, 100, 20, 2, 300, 20, 0} << 2 << "0:1" << 152 << 37;
    // A box whose right is 0 is empty: its bottom of 400 does not count.
    QTest::newRow("main box ends at 0")
        << 0 << 0 << L{-100, 0, 100, 200, 0, 108, 10, 0} << 2 << "0:1" << 60 << 162;
    QTest::newRow("unknown orientation is horizontal")
        << 5 << -1 << L{0, 0, 30, 10, 2, 20, 10, 1} << 3 << "2:2" << 122 << 19;
    QTest::newRow("all zero") << 0 << 0 << L{0, 0, 0, 0, 0, 0, 0, 0} << 4 << "" << 0 << 0;
    // Stored values a hand-edited file may hold: no overflow, the size is
    // clamped to int, and huge terms that cancel still give the exact size.
    QTest::newRow("largest values")
        << 0 << 0 << L{kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax} << 4 << "0:4;3:4" << kMax << kMax;
    QTest::newRow("largest values horizontal")
        << 1 << 1 << L{kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax} << 4 << "0:4;3:4" << kMax << kMax;
    QTest::newRow("smallest values")
        << 0 << 0 << L{kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin} << 4 << "0:4;3:4" << 0 << 0;
    QTest::newRow("smallest values horizontal")
        << 1 << 1 << L{kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin} << 4 << "0:4;3:4" << 0 << 0;
    QTest::newRow("huge terms cancel")
        << 0 << 0 << L{0, 0, 10, kMax, kMin, 0, 0, 0} << 3 << "" << 10 << 2147483645;
    QTest::newRow("huge sub terms cancel")
        << 1 << 1 << L{-1000, 0, 10, 10, 0, kMax, 5, kMin} << 3 << "2:3" << 2147482672 << 14;
    QTest::newRow("position plus size past int")
        << 0 << 0 << L{kMax, kMax, 1, 1, 0, 1, 1, 0} << 1 << "0:1" << kMax << kMax;
}

void TestHtmlWriter::appletSize()
{
    QFETCH(int, mmAlign);
    QFETCH(int, smAlign);
    QFETCH(QList<int>, values);
    QFETCH(int, rootCount);
    QFETCH(QString, subs);
    QFETCH(int, width);
    QFETCH(int, height);
    CAppletParameters p;
    p.m_mmMenuAlign = mmAlign;
    p.m_smMenuAlign = smAlign;
    p.m_xPos = values[0];
    p.m_yPos = values[1];
    p.m_mmWidth = values[2];
    p.m_mmHeight = values[3];
    p.m_mmItemGap = values[4];
    p.m_smWidth = values[5];
    p.m_smHeight = values[6];
    p.m_smItemGap = values[7];
    // Border thickness never enters the size.
    p.m_mmBorderThick = p.m_smBorderThick = 1000;
    BuildMenu(p, rootCount, subs);

    const QRect rect = p.GetAppletRect();
    QCOMPARE(rect.left(), 0);
    QCOMPARE(rect.top(), 0);
    QCOMPARE(rect.width(), width);
    QCOMPARE(rect.height(), height);
    QVERIFY(p.GenerateHTML().contains(
        QString("align=\"baseline\" width=\"%1\" height=\"%2\">\r\n").arg(width).arg(height)));
}

// Every number at its extreme and negative counts: the page is still made.
void TestHtmlWriter::absurdValuesGiveAPage()
{
    for (int extreme : {kMax, kMin}) {
        CAppletParameters p;
        const auto fields = FieldsByName(p);
        for (int *f : fields)
            *f = extreme;
        p.m_xPos = p.m_yPos = extreme;
        p.m_pMainMenu->SetItemCount(-5, 0);
        QCOMPARE(p.m_pMainMenu->GetCount(), 0);
        p.m_pMainMenu->SetItemCount(2, 0);
        p.m_pMainMenu->GetSubMenu(1)->SetItemCount(-3, 1);

        const QString html = p.GenerateHTML();
        const QString n = QString::number(extreme);
        QCOMPARE(ParamValue(html, "ApCo"), n + "," + n);
        QCOMPARE(ParamValue(html, "MMStyle"), QString(",,,%1,%1,%1,%1").arg(n).prepend(CAppletParameters::ColorToHex(extreme)));
        const QString pair = n + QString::number(qint64(extreme) + 1);
        QCOMPARE(ParamValue(html, "SIStyle3"),
                 QString("%1,%1,%2,,,,,").arg(CAppletParameters::ColorToHex(extreme), pair));
        QCOMPARE(ParamValue(html, "Misc"), QString("2,2,0,1-1,"));
        QVERIFY(html.endsWith("</html>"));
    }
}

void TestHtmlWriter::missingImagesReportedEachTime()
{
    QTemporaryDir dir;
    CAppletParameters p;
    p.m_appBKImagePath = dir.filePath("none.gif");
    BuildMenu(p, 3, "2:2");
    CAppletMenu &root = *p.m_pMainMenu;
    // The same missing file on two items, written the Windows way once.
    const QString missing = dir.filePath("missing.png");
    root.GetItem(0)->m_strImage = missing;
    root.GetItem(1)->m_strImage = QString(missing).replace('/', '\\');
    root.GetSubMenu(2)->GetItem(1)->m_strImage = dir.filePath("sub*.bmp");

    const QStringList once = {
        "Can't find applet background image file:" + dir.filePath("none.gif") + ",Please check it!",
        "Can't find item image file:" + missing + ",Please check it!",
        "Can't find item image file:" + QString(missing).replace('/', '\\') + ",Please check it!",
        "Can't find item image file:" + dir.filePath("sub*.bmp") + ",Please check it!",
    };
    CollectedMessages collected;
    QString html = p.GenerateHTML(collected.Reporter());
    QCOMPARE(collected.messages, once);
    html = p.GenerateHTML(collected.Reporter());
    QCOMPARE(collected.messages, once + once);

    QCOMPARE(ParamValue(html, "ApBKImg"), QString(""));
    QCOMPARE(ParamValue(html, "I0-0"), QString("item1,,,"));
    QCOMPARE(ParamValue(html, "I0-1"), QString("item2,,,"));
    QCOMPARE(ParamValue(html, "I1-1"), QString("item2,,,"));
}

void TestHtmlWriter::filesThatAreNoPicturesReportedAndLeftOut()
{
    // Files that are there but hold no picture: told apart from missing
    // ones, and named nowhere in the page.
    QTemporaryDir dir;
    QVERIFY(WriteFileBytes(dir.filePath("key.gif"), "-----BEGIN OPENSSH PRIVATE KEY-----\n"));
    QVERIFY(WriteFileBytes(dir.filePath("notes.png"), "notes\n"));
    CAppletParameters p;
    p.m_appBKImagePath = dir.filePath("key.gif");
    BuildMenu(p, 2, "");
    p.m_pMainMenu->GetItem(0)->m_strImage = dir.filePath("n*.png");
    p.m_pMainMenu->GetItem(1)->m_strImage = dir.filePath("notes.png");
    CollectedMessages collected;
    const QString html = p.GenerateHTML(collected.Reporter());
    QCOMPARE(collected.messages,
             QStringList({"Applet background image file is not a picture:" + dir.filePath("key.gif") + ",Please check it!",
                          "Item image file is not a picture:" + dir.filePath("n*.png") + ",Please check it!",
                          "Item image file is not a picture:" + dir.filePath("notes.png") + ",Please check it!"}));
    QCOMPARE(ParamValue(html, "ApBKImg"), QString(""));
    QCOMPARE(ParamValue(html, "I0-0"), QString("item1,,,"));
    QVERIFY(!html.contains("notes.png") && !html.contains("key.gif"));
}

void TestHtmlWriter::eachImageLookedUpOncePerPage()
{
    // The image appears while the page is being made (at the first message):
    // the items after it still get the answer of the one lookup, and every
    // occurrence is reported. The next page finds it.
    QTemporaryDir dir;
    CAppletParameters p;
    BuildMenu(p, 3, "1:2");
    const QString image = dir.filePath("late.png");
    CAppletMenu &root = *p.m_pMainMenu;
    for (int i = 0; i < 3; ++i)
        root.GetItem(i)->m_strImage = image;
    root.GetSubMenu(1)->GetItem(1)->m_strImage = image;
    QStringList messages;
    QString html = p.GenerateHTML([&](const QString &m) {
        messages << m;
        WriteFileBytes(image, PngBytes("late"));
    });
    QCOMPARE(messages, QStringList(4, "Can't find item image file:" + image + ",Please check it!"));
    for (const char *item : {"I0-0", "I0-1", "I0-2", "I1-1"})
        QVERIFY2(!ParamValue(html, item).contains("late.png"), item);

    messages.clear();
    html = p.GenerateHTML([&](const QString &m) { messages << m; });
    QCOMPARE(messages, QStringList());
    QCOMPARE(ParamValue(html, "I0-2"), QString("item3,late.png,,"));
    QCOMPARE(ParamValue(html, "I1-1"), QString("item2,late.png,,"));
}

void TestHtmlWriter::foundImagesWrittenAsFound_data()
{
    QTest::addColumn<QString>("stored"); // in a folder holding Logo.GIF, other.png
    QTest::addColumn<QString>("name");
    QTest::newRow("exact") << "Logo.GIF" << "Logo.GIF";
    QTest::newRow("other letter case") << "logo.gif" << "Logo.GIF";
    QTest::newRow("wildcard") << "*.GIF" << "Logo.GIF";
    QTest::newRow("wildcard other letter case") << "l?GO.*" << "Logo.GIF";
    QTest::newRow("backslashes") << "\\other.png" << "other.png";
}

void TestHtmlWriter::foundImagesWrittenAsFound()
{
    QFETCH(QString, stored);
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(WriteFileBytes(dir.filePath("Logo.GIF"), "GIF89a g"));
    QVERIFY(WriteFileBytes(dir.filePath("other.png"), PngBytes("p")));
    const QString path = stored.startsWith('\\') ? QString(dir.path()).replace('/', '\\') + stored
                                                 : dir.filePath(stored);
    CAppletParameters p;
    p.m_appBKImagePath = path;
    BuildMenu(p, 1, "0:1");
    p.m_pMainMenu->GetItem(0)->GetSubMenu()->GetItem(0)->m_strImage = path;

    CollectedMessages collected;
    const QString html = p.GenerateHTML(collected.Reporter());
    QCOMPARE(collected.messages, QStringList());
    QCOMPARE(ParamValue(html, "ApBKImg"), name);
    QCOMPARE(ParamValue(html, "I0-0"), QString("item1,,,"));
    QCOMPARE(ParamValue(html, "I1-0"), "item1," + name + ",,");
}

void TestHtmlWriter::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "Home page 1, 'a'" << "Home page 1, 'a'";
    QTest::newRow("quote") << "say \"hi\"" << "say &quot;hi&quot;";
    QTest::newRow("markup") << "<b>x</b>" << "&lt;b&gt;x&lt;/b&gt;";
    QTest::newRow("ampersand") << "R&D &amp;" << "R&amp;D &amp;amp;";
    QTest::newRow("accented") << QString::fromUtf8("Caf\u00e9 \u00c9t\u00e9") << "Caf&#233; &#201;t&#233;";
    QTest::newRow("euro") << QString::fromUtf8("5 \u20ac") << "5 &#8364;";
    QTest::newRow("beyond the BMP") << QString::fromUtf8("a\U0001F600b\U00010000")
                                    << "a&#128512;b&#65536;";
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + "x" + QChar(0xDC00)
                                     << "&#65533;x&#65533;";
    // Tab is kept; every other control character becomes U+FFFD, never a
    // reference a browser would change (&#128; reads as the euro sign).
    QTest::newRow("tab kept") << "a\tb" << "a&#9;b";
    QTest::newRow("line ends") << "a\r\nb" << "a&#65533;&#65533;b";
    QTest::newRow("nul") << QString(QChar(0)) + "x" << "&#65533;x";
    QTest::newRow("c0 edges") << QString(QChar(0x08)) + QChar(0x0A) + QChar(0x1F) + QChar(0x20)
                              << "&#65533;&#65533;&#65533; ";
    QTest::newRow("delete") << "a" + QString(QChar(0x7F)) + "~" << "a&#65533;~";
    QTest::newRow("c1 edges") << QString(QChar(0x80)) + QChar(0x9F) + QChar(0xA0)
                              << "&#65533;&#65533;&#160;";
    QTest::newRow("empty") << "" << "";

    // Long texts are taken several characters at a time: each kind of
    // character at each place of a run of plain ones, and the plain edges.
    const struct {
        const char *name;
        QString character;
        const char *escaped;
    } kinds[] = {
        {"quote", "\"", "&quot;"},
        {"ampersand", "&", "&amp;"},
        {"less", "<", "&lt;"},
        {"greater", ">", "&gt;"},
        {"tab", "\t", "&#9;"},
        {"unit separator", QString(QChar(0x1F)), "&#65533;"},
        {"delete", QString(QChar(0x7F)), "&#65533;"},
        {"c1", QString(QChar(0x80)), "&#65533;"},
        {"last BMP unit", QString(QChar(0xFFFF)), "&#65535;"},
        {"surrogate pair", QString::fromUtf8("\U0001F600"), "&#128512;"},
        {"lone high surrogate", QString(QChar(0xD83D)), "&#65533;"},
        {"blank", " ", " "},
        {"tilde", "~", "~"},
    };
    const QString plain = QStringLiteral("abcdefghijklmnopq");
    for (const auto &kind : kinds) {
        for (int at : {0, 1, 7, 8, 9, 15, 16, 17}) {
            QTest::addRow("%s at %d of a long text", kind.name, at)
                << plain.left(at) + kind.character + plain.mid(at)
                << plain.left(at) + QLatin1String(kind.escaped) + plain.mid(at);
        }
    }
    // Texts of 4 to 16 units, whose last units are taken as a block that
    // overlaps the one before: each kind of character first, last and next
    // to last.
    for (const auto &kind : kinds) {
        for (int length : {4, 5, 7, 9, 12, 15, 16}) {
            const int size = length - int(kind.character.size());
            for (int at : {0, size - 1, size}) {
                QTest::addRow("%s at %d of %d units", kind.name, at, length)
                    << plain.left(at) + kind.character + plain.mid(at, size - at)
                    << plain.left(at) + QLatin1String(kind.escaped) + plain.mid(at, size - at);
            }
        }
    }
    for (int length = 1; length <= 17; ++length)
        QTest::addRow("%d plain units", length) << plain.left(length) << plain.left(length);
}

void TestHtmlWriter::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(HtmlEscaped(text), escaped);
}

// Every inserted user text goes through the escaping, and the page is ASCII.
void TestHtmlWriter::insertedTextsEscaped()
{
    QTemporaryDir dir;
    const QString imageName = QString::fromUtf8("R&D \u00e9t\u00e9.gif");
    QVERIFY(WriteFileBytes(dir.filePath(imageName), "GIF89a g"));
    const QString odd = QString::fromUtf8("\"<A&B>\" caf\u00e9 \U0001F600");
    const QString oddEscaped = "&quot;&lt;A&amp;B&gt;&quot; caf&#233; &#128512;";

    CAppletParameters p;
    p.m_HTMLTitle = odd;
    p.m_appBKImagePath = dir.filePath(imageName);
    BuildMenu(p, 1, "0:1");
    for (CAppletMenuItem *item :
         {p.m_pMainMenu->GetItem(0), p.m_pMainMenu->GetItem(0)->GetSubMenu()->GetItem(0)}) {
        item->m_strLabel = odd;
        item->m_strImage = dir.filePath(imageName);
        item->m_strTarget = odd + "t";
        item->m_strLink = "a.htm?x=1&y=\"2\"";
    }
    const QString html = p.GenerateHTML();
    for (QChar c : html)
        QVERIFY2(c.unicode() < 0x80, qPrintable(html));
    QVERIFY(html.contains("<head><title>" + oddEscaped + "</title></head>\n"));
    QCOMPARE(ParamValue(html, "ApBKImg"), QString("R&amp;D &#233;t&#233;.gif"));
    const QString item = oddEscaped + ",R&amp;D &#233;t&#233;.gif," + oddEscaped
                         + "t,a.htm?x=1&amp;y=&quot;2&quot;";
    QCOMPARE(ParamValue(html, "I0-0"), item);
    QCOMPARE(ParamValue(html, "I1-0"), item);
}

void TestHtmlWriter::modernPageText_data()
{
    QTest::addColumn<int>("modern");
    QTest::addColumn<bool>("additions");
    QTest::newRow("classic") << 0 << false;
    QTest::newRow("modern") << 1 << true;
    QTest::newRow("any other number is modern") << 5 << true;
}

// A page for today's browsers is the classic page with the doctype, the
// charset and viewport lines, the script line before the applet and the link
// list before the applet's end; nothing else changes.
void TestHtmlWriter::modernPageText()
{
    QFETCH(int, modern);
    QFETCH(bool, additions);
    QTemporaryDir dir;
    CAppletParameters p;
    MakeDemoPage(p, dir);
    p.m_ModernPage = modern;

    QString expected = DemoPageText();
    if (additions) {
        const QString list = QStringLiteral(
            "\t<nav class=\"glidebar-links\" aria-label=\"Demo\" "
            "style=\"display:inline-block;text-align:left\"><ul>"
            "<li><a href=\"index.htm\" target=\"_self\">Home</a></li>"
            "<li><span>Products</span><ul>"
            "<li><a href=\"a.htm\" target=\"_blank\" rel=\"noopener\">A</a></li>"
            "<li><a href=\"http://example.com/b\">B</a></li>"
            "</ul></li></ul></nav>\r\n");
        expected.replace("</applet>\r\n", list + "</applet>\r\n");
        expected.replace("<applet ", "<script src=\"glidebar.js\"></script>\r\n<applet ");
        QVERIFY(expected.contains("\">\r\n<script src=\"glidebar.js\"></script>\r\n<applet code="));
        // A new configuration declares the system's language.
        expected.replace("<html>\r\n", "<!DOCTYPE html>\r\n<html lang=\"" + SystemPageLanguage()
                                         + "\">\r\n<meta charset=\"utf-8\">\r\n"
                                         "<meta name=\"viewport\" content=\"width=device-width, "
                                         "initial-scale=1\">\r\n");
    }
    CollectedMessages collected;
    QCOMPARE(p.GenerateHTML(collected.Reporter()).toLatin1(), expected.toLatin1());
    QVERIFY(collected.messages.isEmpty());
}

void TestHtmlWriter::todaysHeadLines_data()
{
    QTest::addColumn<int>("modern");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("head"); // the page up to its head line
    const QString viewport = QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n");
    QTest::newRow("language") << 1 << "en-GB" << ""
                              << "<!DOCTYPE html>\r\n<html lang=\"en-GB\">\r\n<meta charset=\"utf-8\">\r\n" + viewport;
    QTest::newRow("language and description")
        << 1 << "pt-BR" << "Tea & coffee"
        << "<!DOCTYPE html>\r\n<html lang=\"pt-BR\">\r\n<meta charset=\"utf-8\">\r\n" + viewport
               + "<meta name=\"description\" content=\"Tea &amp; coffee\">\r\n";
    QTest::newRow("description escaped")
        << 1 << "fr" << QString::fromUtf8("Caf\u00e9 \"<b>\" 5 \u20ac")
        << "<!DOCTYPE html>\r\n<html lang=\"fr\">\r\n<meta charset=\"utf-8\">\r\n" + viewport
               + "<meta name=\"description\" content=\"Caf&#233; &quot;&lt;b&gt;&quot; 5 &#8364;\">\r\n";
    QTest::newRow("blanks around the description")
        << 1 << "en" << "  About us\t"
        << "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<meta charset=\"utf-8\">\r\n" + viewport
               + "<meta name=\"description\" content=\"About us\">\r\n";
    QTest::newRow("description of blanks") << 1 << "en" << " \t "
        << "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<meta charset=\"utf-8\">\r\n" + viewport;
    QTest::newRow("no language") << 1 << "" << "About us"
                                 << "<!DOCTYPE html>\r\n<html>\r\n<meta charset=\"utf-8\">\r\n" + viewport
                                        + "<meta name=\"description\" content=\"About us\">\r\n";
    QTest::newRow("a language from a stranger's file") << 1 << "x\"><script>" << ""
        << "<!DOCTYPE html>\r\n<html lang=\"x&quot;&gt;&lt;script&gt;\">\r\n<meta charset=\"utf-8\">\r\n" + viewport;
    QTest::newRow("classic page keeps its lines") << 0 << "en-GB" << "About us" << "<html>\r\n";
}

// The lines a page for today's browsers starts with: the doctype, the
// language on the <html> line, the charset, the viewport and the
// description when there is one; then the classic page's head line.
void TestHtmlWriter::todaysHeadLines()
{
    QFETCH(int, modern);
    QFETCH(QString, lang);
    QFETCH(QString, description);
    QFETCH(QString, head);
    CAppletParameters p;
    BuildMenu(p, 2, "");
    p.m_ModernPage = modern;
    p.m_HTMLTitle = QStringLiteral("T");
    p.m_PageLang = lang;
    p.m_PageDescription = description;
    const QByteArray page = p.GenerateHTMLBytes();
    QCOMPARE(page.left(page.indexOf("<head><title>T</title></head>\n")), head.toLatin1());
}

// Each value of today's look reaches the page script in an added param of
// its menu or item look, only where the look differs from what the applet's
// values give; the applet's own lines keep their bytes, their font codes the
// nearest the applet holds; a page for the applet alone carries none of it.
void TestHtmlWriter::todaysLookParams_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("param");      // the added param expected
    QTest::addColumn<QString>("paramValue"); // null: no added param at all
    QTest::addColumn<QString>("style");      // the applet's line whose codes follow
    QTest::addColumn<QString>("styleValue");

    // The demo's item looks: MIStyle1 h,16,b; MIStyle2 c,72,i; MIStyle3 and
    // SIStyle1 t,9,p.
    const QString mi1 = "0000ff,00ff00,22,h,16,b,cr,";
    const QString mi3 = "000000,000000,01,t,9,p,ll,";
    QTest::newRow("item corners") << "m_mmItemRadius" << 6 << "MMLook" << "6,0,0,2,0,0" << "MIStyle1" << mi1;
    QTest::newRow("item corners beyond 16") << "m_mmItemRadius" << 40 << "MMLook" << "16,0,0,2,0,0" << "MIStyle1" << mi1;
    QTest::newRow("menu corners") << "m_smPanelRadius" << 8 << "SMLook" << "0,8,0,2,0,0" << "MIStyle1" << mi1;
    QTest::newRow("soft shadow") << "m_smShadow" << 1 << "SMLook" << "0,0,1,2,0,0" << "MIStyle1" << mi1;
    QTest::newRow("strong shadow") << "m_mmShadow" << 2 << "MMLook" << "0,0,2,2,0,0" << "MIStyle1" << mi1;
    QTest::newRow("unknown shadow") << "m_mmShadow" << 3 << "MMLook" << QString() << "MIStyle1" << mi1;
    QTest::newRow("label room") << "m_mmLabelInset" << 12 << "MMLook" << "0,0,0,12,0,0" << "MIStyle1" << mi1;
    QTest::newRow("label room of 2 is the applet's") << "m_smLabelInset" << 2 << "SMLook" << QString() << "MIStyle1" << mi1;
    QTest::newRow("arrows") << "m_mmArrows" << 1 << "MMLook" << "0,0,0,2,1,0" << "MIStyle1" << mi1;
    QTest::newRow("fading in") << "m_smFadeIn" << 1 << "SMLook" << "0,0,0,2,0,1" << "MIStyle1" << mi1;
    QTest::newRow("System UI") << "m_miFontFamily3" << 1 << "MILook3" << "s,9,400,0" << "MIStyle3"
                               << "000000,000000,01,h,9,p,ll,";
    QTest::newRow("page's font") << "m_siFontFamily1" << 2 << "SILook1" << "p,9,400,0" << "SIStyle1"
                                 << "563412,ffffff,03,h,9,p,ll,";
    QTest::newRow("unknown family is the applet's") << "m_miFontFamily3" << 5 << "MILook3" << QString() << "MIStyle3" << mi3;
    QTest::newRow("15 px") << "m_miFontPx1" << 15 << "MILook1" << "h,15,700,0" << "MIStyle1" << mi1;
    QTest::newRow("13 px") << "m_miFontPx3" << 13 << "MILook3" << "t,13,400,0" << "MIStyle3"
                           << "000000,000000,01,t,14,p,ll,";
    QTest::newRow("24 px, a size of the applet's") << "m_miFontPx3" << 24 << "MILook3" << QString() << "MIStyle3"
                                                   << "000000,000000,01,t,24,p,ll,";
    QTest::newRow("size under 9") << "m_miFontPx3" << 3 << "MILook3" << QString() << "MIStyle3" << mi3;
    QTest::newRow("Medium") << "m_miFontWeight2" << 500 << "MILook2" << "c,72,500,0" << "MIStyle2"
                            << "ff8000,000000,91,c,72,p,rr,";
    QTest::newRow("Semibold") << "m_miFontWeight3" << 600 << "MILook3" << "t,9,600,0" << "MIStyle3"
                              << "000000,000000,01,t,9,b,ll,";
    QTest::newRow("Regular where the applet said Bold") << "m_miFontWeight1" << 400 << "MILook1" << QString()
                                                        << "MIStyle1" << "0000ff,00ff00,22,h,16,p,cr,";
    QTest::newRow("Bold as the applet's") << "m_miFontWeight1" << 700 << "MILook1" << QString() << "MIStyle1" << mi1;
}

void TestHtmlWriter::todaysLookParams()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, param);
    QFETCH(QString, paramValue);
    QFETCH(QString, style);
    QFETCH(QString, styleValue);
    QTemporaryDir dir;
    CAppletParameters p;
    MakeDemoPage(p, dir);
    p.m_ModernPage = 1;
    const QStringList before = p.GenerateHTML().split("\r\n");

    // Today's values live in fields of their own, found by their stored names.
    QHash<QString, int *> fields;
    for (bool sub : {false, true}) {
        const CMenuStyle m = MenuStyleFields(p, sub);
        const QString fam = sub ? "m_sm" : "m_mm";
        fields[fam + "ItemRadius"] = m.pItemRadius;
        fields[fam + "PanelRadius"] = m.pPanelRadius;
        fields[fam + "Shadow"] = m.pShadow;
        fields[fam + "LabelInset"] = m.pLabelInset;
        fields[fam + "Arrows"] = m.pArrows;
        fields[fam + "FadeIn"] = m.pFadeIn;
        for (int state = 1; state <= 3; ++state) {
            const CItemStyle s = ItemStyleFields(p, sub, state);
            const QString i = (sub ? "m_si" : "m_mi"), n = QString::number(state);
            fields[i + "FontFamily" + n] = s.pFontFamily;
            fields[i + "FontWeight" + n] = s.pFontWeight;
            fields[i + "FontItalic" + n] = s.pFontItalic;
            fields[i + "FontPx" + n] = s.pFontPx;
        }
    }
    QVERIFY2(fields.contains(field), qPrintable(field));
    *fields[field] = value;

    const QString html = p.GenerateHTML();
    QCOMPARE(ParamValue(html, param), paramValue);
    QCOMPARE(ParamValue(html, style), styleValue);
    // Nothing else is added, and after SIStyle3.
    const QStringList added = ParamNames(html).filter(QRegularExpression("Look"));
    QCOMPARE(added, paramValue.isNull() ? QStringList() : QStringList{param});
    if (!paramValue.isNull())
        QCOMPARE(ParamNames(html).indexOf(param), ParamNames(html).indexOf("SIStyle3") + 1);
    // Every other line is the page's as it was.
    QStringList lines = html.split("\r\n");
    lines.removeIf([&](const QString &line) {
        return line.startsWith("\t<param name=\"" + param + "\"") || line.startsWith("\t<param name=\"" + style + "\"");
    });
    QStringList kept = before;
    kept.removeIf([&](const QString &line) { return line.startsWith("\t<param name=\"" + style + "\""); });
    QCOMPARE(lines, kept);

    // A page for the applet alone: its lines with the nearest codes, nothing added.
    p.m_ModernPage = 0;
    const QString classic = p.GenerateHTML();
    QVERIFY(!ParamNames(classic).join(' ').contains("Look"));
    QCOMPARE(ParamValue(classic, style), styleValue);
}

void TestHtmlWriter::linkListEntries_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("entry"); // as written inside <li>...</li>

    QTest::newRow("link and target") << "Home" << "_top" << "index.htm"
                                     << "<a href=\"index.htm\" target=\"_top\">Home</a>";
    QTest::newRow("no target") << "Home" << "" << "index.htm" << "<a href=\"index.htm\">Home</a>";
    QTest::newRow("new window") << "Out" << "_blank" << "http://example.org/"
                                << "<a href=\"http://example.org/\" target=\"_blank\" rel=\"noopener\">Out</a>";
    QTest::newRow("new window, other case") << "Out" << "_BLANK" << "o.htm"
                                            << "<a href=\"o.htm\" target=\"_BLANK\" rel=\"noopener\">Out</a>";
    QTest::newRow("named frame") << "F" << "main frame" << "f.htm"
                                 << "<a href=\"f.htm\" target=\"main frame\">F</a>";
    QTest::newRow("no link") << "Products" << "_self" << "" << "<span>Products</span>";
    QTest::newRow("no link, no label") << "" << "" << "" << "<span></span>";
    QTest::newRow("quotes, markup, ampersand")
        << "Say \"R&D\" <now>" << "t\"x" << "a.htm?x=1&y=\"2\"><b>"
        << "<a href=\"a.htm?x=1&amp;y=&quot;2&quot;&gt;&lt;b&gt;\" target=\"t&quot;x\">"
           "Say &quot;R&amp;D&quot; &lt;now&gt;</a>";
    QTest::newRow("script as a label") << "<script>alert(1)</script>" << "" << "s.htm"
                                       << "<a href=\"s.htm\">&lt;script&gt;alert(1)&lt;/script&gt;</a>";
    QTest::newRow("script as a label without link") << "<script>alert(1)</script>" << "" << ""
                                                    << "<span>&lt;script&gt;alert(1)&lt;/script&gt;</span>";
    QTest::newRow("link that runs code") << "Run" << "" << "javascript:alert(1)" << "<span>Run</span>";
    QTest::newRow("code link, spaced and in capitals") << "Run" << "_blank" << " \tJaVa\nScRiPt:alert(1)"
                                                       << "<span>Run</span>";
    QTest::newRow("vbscript") << "V" << "" << "vbscript:msgbox(1)" << "<span>V</span>";
    QTest::newRow("data") << "D" << "" << "data:text/html,<script>alert(1)</script>" << "<span>D</span>";
    QTest::newRow("a page about javascript") << "J" << "" << "javascript.html"
                                             << "<a href=\"javascript.html\">J</a>";
    QTest::newRow("no label: named after its page") << "" << "" << "about-us.html"
                                                    << "<a href=\"about-us.html\">About us</a>";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Caf\u00e9 \u20ac \U0001F600") << ""
                               << QString::fromUtf8("men\u00fc.htm")
                               << "<a href=\"men&#252;.htm\">Caf&#233; &#8364; &#128512;</a>";
}

// Each item in the list, main and sub alike; values escaped so that the
// list adds no element of its own.
void TestHtmlWriter::linkListEntries()
{
    QFETCH(QString, label);
    QFETCH(QString, target);
    QFETCH(QString, link);
    QFETCH(QString, entry);

    CAppletParameters p;
    p.m_ModernPage = 1;
    BuildMenu(p, 1, "0:1");
    for (CAppletMenuItem *item :
         {p.m_pMainMenu->GetItem(0), p.m_pMainMenu->GetItem(0)->GetSubMenu()->GetItem(0)}) {
        item->m_strLabel = label;
        item->m_strTarget = target;
        item->m_strLink = link;
    }
    const QString html = p.GenerateHTML();
    const QString list = "\t<nav class=\"glidebar-links\" aria-label=\"Site menu\" style=\"display:inline-block;text-align:left\"><ul><li>" + entry
                         + "<ul><li>" + entry + "</li></ul></li></ul></nav>\r\n</applet>\r\n";
    QVERIFY2(html.contains(list), qPrintable(html));
    for (QChar c : html)
        QVERIFY2(c.unicode() < 0x80, qPrintable(html));
    QCOMPARE(html.count("<script"), 1);
    QCOMPARE(html.count("<a ") + html.count("<span>"), 2);
    QCOMPARE(html.count("<ul"), 2);
}

void TestHtmlWriter::itemNames_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("name");
    QTest::newRow("label") << "Home" << "home.gif" << "index.html" << "Home";
    QTest::newRow("page's words") << "" << "a.gif" << "about-us.html" << "About us";
    QTest::newRow("underscores, query, fragment") << "" << "a.gif" << "team_members.htm?x=1#top" << "Team members";
    QTest::newRow("camel case") << "" << "a.gif" << "ourProducts.html" << "Our Products";
    QTest::newRow("percent-encoded") << "" << "a.gif" << "price%20list.html" << "Price list";
    QTest::newRow("index names its folder") << "" << "a.gif" << "products/index.htm" << "Products";
    QTest::newRow("folder with slash") << "" << "a.gif" << "http://example.com/shop/" << "Shop";
    QTest::newRow("site root") << "" << "a.gif" << "http://example.com/" << "example.com";
    QTest::newRow("no link: the picture's name") << "" << "C:\\pics\\contact_us.gif" << "" << "Contact us";
    QTest::newRow("code link: the picture's name") << "" << "pics/help-desk.png" << "javascript:x()" << "Help desk";
    QTest::newRow("nothing to name it from") << "" << "" << "" << "";
}

// An item drawn without a label still has a name for screen readers and
// for the list visitors without scripts read.
void TestHtmlWriter::itemNames()
{
    QFETCH(QString, label);
    QFETCH(QString, image);
    QFETCH(QString, link);
    QFETCH(QString, name);
    const CAppletMenuItem item(label, image, QString(), link);
    QCOMPARE(ReadableItemName(item), name);
}

void TestHtmlWriter::menuLandmarkName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("aria");
    QTest::newRow("title") << "Tea & Caf\u00e9" << "Tea &amp; Caf&#233;";
    QTest::newRow("untitled") << "Untitled" << "Site menu";
    QTest::newRow("empty") << "" << "Site menu";
    QTest::newRow("blank") << "   " << "Site menu";
}

// The list lies in a navigation landmark named after the page.
void TestHtmlWriter::menuLandmarkName()
{
    QFETCH(QString, title);
    QFETCH(QString, aria);
    CAppletParameters p;
    p.m_ModernPage = 1;
    p.m_HTMLTitle = title;
    BuildMenu(p, 2, "");
    QVERIFY(p.GenerateHTML().contains("\t<nav class=\"glidebar-links\" aria-label=\"" + aria + "\" style=\"display:inline-block;text-align:left\"><ul><li>"));
}

// Links that run code are reported as missing images are, once each time
// the page is made, on classic pages too.
void TestHtmlWriter::codeLinksReported()
{
    for (int modern : {0, 1}) {
        CAppletParameters p;
        p.m_ModernPage = modern;
        BuildMenu(p, 2, "1:2");
        p.m_pMainMenu->GetItem(0)->m_strLink = "javascript:alert(1)";
        p.m_pMainMenu->GetItem(1)->GetSubMenu()->GetItem(1)->m_strLink = "DATA:text/html,x";
        CollectedMessages collected;
        p.GenerateHTML(collected.Reporter());
        QCOMPARE(collected.messages,
                 QStringList({"Item link runs code and will not be followed:javascript:alert(1),Please check it!",
                              "Item link runs code and will not be followed:DATA:text/html,x,Please check it!"}));
    }
}

void TestHtmlWriter::largePagesWrittenWhole_data()
{
    QTest::addColumn<int>("rootCount");
    QTest::addColumn<int>("subCount"); // under every main item
    QTest::addColumn<int>("rootTextLength");
    QTest::addColumn<int>("subTextLength");
    QTest::newRow("200 x 200") << 200 << 200 << 24 << 24;
    QTest::newRow("sub items far longer than the main ones") << 3 << 40 << 0 << 3000;
    QTest::newRow("one text longer than a small buffer") << 2 << 1 << 30000 << 10;
}

// Pages larger than the writer first makes room for, with texts longer than
// any buffer it fills piecewise, or large enough to be written past the
// caches: every item line is there, in order, as the text and as the bytes.
void TestHtmlWriter::largePagesWrittenWhole()
{
    QFETCH(int, rootCount);
    QFETCH(int, subCount);
    QFETCH(int, rootTextLength);
    QFETCH(int, subTextLength);

    // A text of about `length` characters, escapes and all, that differs
    // from item to item.
    const auto text = [](int menu, int index, int length) {
        const QString unit = QString::fromUtf8("%1-%2 R&D <\u00e9t\u00e9> \U0001F600 ")
                                 .arg(menu)
                                 .arg(index);
        QString t;
        while (t.size() < length)
            t += unit;
        return t.left(length);
    };
    CAppletParameters p;
    BuildMenu(p, rootCount, "");
    QString expected;
    int nMenu = 0;
    const auto fill = [&](CAppletMenu &menu, int length) {
        for (int i = 0; i < menu.GetCount(); ++i) {
            CAppletMenuItem &item = *menu.GetItem(i);
            item.m_strLabel = text(nMenu, i, length);
            item.m_strTarget = i % 2 ? QString() : "_blank";
            item.m_strLink = "http://example.com/" + text(nMenu, i, length / 2);
            expected += QString("\t<param name=\"I%1-%2\" value=\"%3,,%4,%5\">\r\n")
                            .arg(nMenu)
                            .arg(i)
                            .arg(HtmlEscaped(item.m_strLabel), item.m_strTarget,
                                 HtmlEscaped(item.m_strLink));
        }
        ++nMenu;
    };
    CAppletMenu &root = *p.m_pMainMenu;
    fill(root, rootTextLength);
    for (int i = 0; i < rootCount; ++i) {
        root.GetSubMenu(i)->SetItemCount(subCount, 0);
        fill(*root.GetSubMenu(i), subTextLength);
    }

    const QString html = p.GenerateHTML();
    const qsizetype at = html.indexOf("\t<param name=\"I0-0\"");
    QVERIFY(at > 0);
    QVERIFY(html.mid(at, expected.size()) == expected);
    QVERIFY(html.mid(at + expected.size()).startsWith("\t<param name=\"Misc\" value=\""));
    QVERIFY(html.endsWith("</p>\r\n</html>"));
    QVERIFY(p.GenerateHTMLBytes() == html.toUtf8());
}

QTEST_APPLESS_MAIN(TestHtmlWriter)
#include "tst_htmlwriter.moc"
