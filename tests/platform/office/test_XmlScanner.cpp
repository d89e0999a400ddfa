// The workbook parts' XML scanner: what it reports, what it refuses, and the
// same either way however the document is cut into pieces.
#include "platform/office/WorkbookReader.h"
#include "platform/office/XmlScanner.h"
#include "platform/office/Zip.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace office;

namespace {

// The events as one line: "<name a=v>", "text", "</name>".
class Trace : public XmlHandler {
public:
    // One growing string, so two scans compare with a single equality check and the order of
    // events counts as much as their content.
    std::string events;
    void start(const char* name, const char** attributes) override {
        events += '<';
        events += name;
        // The attributes come as one flat array, name then value, ended by a null name, so the
        // step is 2: for r="A1" t='s' it appends " r=A1" and then " t=s".
        for (const char** a = attributes; *a; a += 2)
            events += std::string(" ") + a[0] + "=" + a[1];
        events += '>';
    }
    void end(const char* name) override { events += std::string("</") + name + ">"; }
    // The length comes with the data, so the append goes by it and looks for no terminating zero.
    void text(const char* data, int size) override {
        // Pieces of one text join, as the readers join them.
        events.append(data, static_cast<size_t>(size));
    }
};

// The trace of `document`, or "(refused)".
std::string scan(const std::string& document, size_t piece) {
    // A fresh trace and scanner for each call, so nothing left from one way of cutting can reach
    // the next.
    Trace trace;
    XmlScanner scanner(trace);
    bool ok = true;
    // The last piece may be shorter: 10 bytes in pieces of 7 go in as 7 and then 3. The first
    // refusal ends the feeding.
    for (size_t at = 0; ok && at < document.size(); at += piece)
        ok = scanner.feed(document.data() + at, std::min(piece, document.size() - at), false);
    // The end is told separately, with no bytes. An unclosed "<a>" holds nothing wrong until then,
    // and an empty document, which skips the loop, is judged by this call alone.
    ok = ok && scanner.feed(nullptr, 0, true);
    // Events gathered before a refusal are dropped, so a refused document compares equal however
    // far the scan got.
    return ok ? trace.events : "(refused)";
}

} // namespace

TEST(XmlScanner, ReportsWhatTheDocumentSaysHoweverItIsCut) {
    struct Case {
        std::string document;
        std::string events;
    };
    // The accepted cases pin what is rewritten: element names lose their prefix, though xmlns:x
    // stays whole as an attribute name; \r\n becomes one space in an attribute but \n in text;
    // line ends written as &#10; and &#xD; stay as they are.
    for (const Case& c : {
             Case{"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<!-- c --><x:a "
                  "xmlns:x=\"u\"><x:b r=\"A1\" t='s'/><c/></x:a>\n",
                  "<a xmlns:x=u><b r=A1 t=s></b><c></c></a>"},
             Case{"<a x=\"&lt;&amp;&#x41;&#1055;&#128512;\">1 &gt; 0 &quot;&apos;</a>",
                  "<a x=<&AП😀>1 > 0 \"'</a>"},
             Case{"<a><![CDATA[<b>&amp;</b>]]> и <?pi x?>ещё</a>", "<a><b>&amp;</b> и ещё</a>"},
             Case{"<a v='1\r\n2\t3' w=\"x>y\">1\r\n2\r3</a>", "<a v=1 2 3 w=x>y>1\n2\n3</a>"},
             Case{"\xEF\xBB\xBF<a >Текст</a >", "<a>Текст</a>"},
             Case{"<a>&#10;&#xD;</a>", "<a>\n\r</a>"},
             // What no well-formed part holds.
             Case{"<a></b>", "(refused)"},
             Case{"<a><b></a></b>", "(refused)"},
             Case{"<a>", "(refused)"},
             Case{"<a/><b/>", "(refused)"},
             Case{"x<a/>", "(refused)"},
             Case{"<a/>x", "(refused)"},
             Case{"<a>&nbsp;</a>", "(refused)"},
             Case{"<a>&amp</a>", "(refused)"},
             Case{"<a>&#0;</a>", "(refused)"},
             Case{"<a>&#xD800;</a>", "(refused)"},
             Case{"<a>&#99999999;</a>", "(refused)"},
             Case{"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "(refused)"},
             Case{"<a v=\"<\"/>", "(refused)"},
             Case{"<a v=1/>", "(refused)"},
             Case{"<a v/>", "(refused)"},
             Case{"<a v=\"1/>", "(refused)"},
             Case{"<>", "(refused)"},
             Case{"", "(refused)"},
             Case{"<a><!-- open</a>", "(refused)"},
         }) {
        SCOPED_TRACE(c.document);
        // The size plus one feeds the document in a single piece. Pieces of 1 split each
        // multi-byte letter, reference and tag; 2 and 7 put the cuts elsewhere.
        for (size_t piece : {c.document.size() + 1, size_t{1}, size_t{2}, size_t{7}})
            EXPECT_EQ(scan(c.document, piece), c.events) << "in pieces of " << piece;
    }
}

TEST(XmlScanner, LeavesOtherEncodingsToExpat) {
    EXPECT_TRUE(XmlScanner::understands("<a/>", 4));
    // The declaration ends at byte 38, so these 40 bytes hold all of it and stop inside the tag
    // after it.
    EXPECT_TRUE(XmlScanner::understands("<?xml version=\"1.0\" encoding='utf-8'?><a/>", 40));
    EXPECT_TRUE(XmlScanner::understands("\xEF\xBB\xBF<?xml version=\"1.0\"?><a/>", 27));
    EXPECT_FALSE(XmlScanner::understands("<?xml version=\"1.0\" encoding=\"windows-1251\"?><a/>", 48));
    // Every other byte of the text is zero, so the length is given by hand: the mark and four
    // characters, two bytes each, make 10.
    EXPECT_FALSE(XmlScanner::understands("\xFF\xFE<\0a\0/\0>\0", 10));

    // A sheet in UTF-16 with its declaration still reads.
    const QString sheet =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><worksheet "
                       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                       "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Иванова</t>"
                       "</is></c></row></sheetData></worksheet>");
    // The declaration says UTF-16 but not which byte order; the mark written first does.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("utf16.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the sheet is in UTF-16. To reach it the reader has to follow rId1 from the workbook
    // through the relationships to worksheets/sheet1.xml, and those two parts are UTF-8.
    file.write(
        zip::pack({{QStringLiteral("xl/workbook.xml"),
                    "<workbook " + main +
                        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships\"><sheets><sheet "
                        "name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
                   {QStringLiteral("xl/_rels/workbook.xml.rels"),
                    "<Relationships "
                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                    "Id=\"rId1\" "
                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                    "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                   {QStringLiteral("xl/worksheets/sheet1.xml"), utf16.encode(sheet)}}));
    // Closing writes out what is still buffered, before the reader opens the same path.
    file.close();
    // The sheet is counted from 0, the row and column from 1, so this is A1 of the first sheet.
    EXPECT_EQ(WorkbookReader::open(path).cell(0, 1, 1).toText(), QStringLiteral("Иванова"));
}
