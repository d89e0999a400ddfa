#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

// Reading back the .docx and .xlsx files the program writes, for tests: a
// small XML tree, the paragraphs and tables of a Word document, and the
// formats of workbook cells.
namespace officefiles {

struct XmlNode {
    QString name;                      // local name, without prefix
    QMap<QString, QString> attributes; // by local name
    std::vector<XmlNode> children;
    QString text; // the element's own character data

    QString attr(const QString& key) const { return attributes.value(key); }
    const XmlNode* child(const QString& childName) const;
    // Every descendant of that name, in document order.
    std::vector<const XmlNode*> all(const QString& descendantName) const;
};

XmlNode parseXml(const QByteArray& xml);
// When $VELKORA_TEST_OUTPUT names a folder, a copy of the file is left there
// (under `name`, or its own name) for a person to look at.
void keepForInspection(const QString& file, const QString& name = {});
// A part of a zip package; empty when missing.
QByteArray zipPart(const QString& file, const QString& part);
QStringList zipParts(const QString& file);

// --- Word -----------------------------------------------------------------
struct DocxRun {
    QString text;
    QString font;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString color;
};

struct DocxParagraph {
    // Tabs as "\t", line breaks as "\v"; non-breaking hyphens and no-break
    // spaces as the hyphens and blanks they print.
    QString text;
    QString alignment;     // "left", "center", "right", "both"
    double leftIndent = 0; // points
    double rightIndent = 0;
    double spaceBefore = 0;
    double spaceAfter = 0;
    bool pageBreak = false;
    bool keepWithNext = false;
    int pictures = 0;
    int floatingPictures = 0;
    std::vector<double> floatingTops; // points below the paragraph, one per floating picture
    std::vector<DocxRun> runs;
    QString hyperlink; // the target of a hyperlink in the paragraph
};

struct DocxCell {
    std::vector<DocxParagraph> paragraphs;
    double width = 0; // points
    QString fill;
    QString verticalAlignment; // "", "center", "bottom"
    double leftMargin = 5.4;   // points: the cell's own, or the table's
    double rightMargin = 5.4;
    QString text() const; // paragraphs joined by "\r"
};

struct DocxRow {
    std::vector<DocxCell> cells;
    bool heading = false;
    bool cantSplit = false;
    double height = 0;
    QString heightRule;
};

struct DocxTable {
    std::vector<double> grid; // points
    bool borders = false;
    QString alignment;
    double indent = 0;
    double cellMargin = 5.4; // points, left and right
    std::vector<DocxRow> rows;
    const DocxCell& cell(int row, int column) const { return rows.at(row - 1).cells.at(column - 1); }
};

struct DocxBlock {
    bool isTable = false;
    DocxParagraph paragraph;
    DocxTable table;
};

struct Docx {
    std::vector<DocxBlock> body;
    double pageWidth = 0; // points
    double pageHeight = 0;
    bool landscape = false;
    double topMargin = 0, bottomMargin = 0, leftMargin = 0, rightMargin = 0;
    double headerDistance = 0, footerDistance = 0;
    double defaultTabStop = 0;
    int mediaCount = 0;

    std::vector<const DocxParagraph*> paragraphs() const;
    std::vector<const DocxTable*> tables() const;
    QStringList paragraphTexts() const;
};

Docx readDocx(const QString& path);

// --- Excel ----------------------------------------------------------------
struct XlsxStyle {
    bool bold = false;
    bool italic = false;
    double fontSize = 11;
    QString fontName;
    QString fill;    // "FFD9D9D9" or empty
    QString borders; // the edges with a line, in the order "LRTB"
    QString horizontal;
    QString vertical;
    bool wrap = false;
    QString numberFormat;
};

// The format of a cell of the first sheet ("A1"), as Excel would show it.
XlsxStyle xlsxStyle(const QString& path, const QString& cell);
// The sheet part of the first worksheet, parsed.
XmlNode xlsxSheet(const QString& path);

} // namespace officefiles
