/*
 * Checks the printed form of an order from its header down to the signature, as read back from the
 * saved file. Each test takes an order from the fixture, changes the header, template or rows it
 * is concerned with, and looks paragraphs up by their text or tables by their place. Spacing is
 * part of what is checked, so one blank paragraph more or less makes several tests fail. Templates
 * give font sizes in points while the file holds half-points: 13 is read back as 26. The same
 * order may be printed from the editor or from the register, and the two do not always give the
 * same lines.
 */
#include "OrderDocumentFixture.h"

#include "platform/office/TextWidth.h"

using officefiles::Docx;
using orders::OrderDocument;
using orders::OrderDocumentValues;
using Source = orders::OrderDocumentValues::Source;

namespace {

class OrderDocumentTest : public OrderDocumentFixture {
protected:
    std::vector<core::SavedOrderRow> twoAthletes() const {
        return rowsOf(
            {{"Зачислить в школу следующих спортсменов:",
              {{"Иванову Анну Петровну", "05.03.2014", "б/р"}, {"Сидорову Олю", "11.12.2013", "III юн"}}}});
    }
    // The paragraph texts from the title to the first paragraph line, joined by "|".
    static QString head(const Docx& doc) {
        const QStringList texts = doc.paragraphTexts();
        // Both titles are tried, so the function serves either document kind. If neither is there,
        // first stays -1, the loop does not run and the result is empty. If no line starts with
        // "1. ", everything down to the end is taken.
        qsizetype first = texts.indexOf(OrderDocument::title(0));
        if (first < 0)
            first = texts.indexOf(OrderDocument::title(1));
        QStringList out;
        for (qsizetype i = first; i >= 0 && i < texts.size(); ++i) {
            out << texts[i];
            if (texts[i].startsWith(QStringLiteral("1. ")))
                break;
        }
        return out.join(u'|');
    }
};

TEST_F(OrderDocumentTest, NumberLineUnderlinedWithNumberAndDateBlankFormWithout) {
    // The number alone decides which form is printed. The fixture's header has a date in every
    // case, yet the date is left blank too when there is no number.
    const QString blank = QStringLiteral("от __________ № __________");
    struct Case {
        Source source;
        QString number;
        QString line;
        bool underlined;
    };
    const Case cases[] = {
        {Source::Editor, " 12 ", "от 01.09.2026 № 12", true}, // typed with blanks: printed trimmed
        {Source::Editor, "   ", blank, false},
        {Source::Editor, "", blank, false},
        {Source::Register, "5/к", "от 01.09.2026 № 5/к", true},
        {Source::Register, "б/н", blank, false}, // what the register lists for an order without a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        // The order is made anew for each case, so a number set for one case cannot reach the
        // next.
        orders::OrderValues o = order(0, twoAthletes());
        o.header.number = c.number;
        const Docx doc = written(single(o, c.source));
        const int title = indexOf(doc, OrderDocument::title(0));
        ASSERT_GE(title, 0);
        // One blank paragraph parts the title from the number line, hence the step of two.
        const auto& line = *doc.paragraphs().at(static_cast<size_t>(title + 2));
        EXPECT_EQ(line.text, c.line);
        EXPECT_EQ(line.alignment, QString("center"));
        // Without any runs the loop below would pass without having checked anything.
        ASSERT_FALSE(line.runs.empty());
        for (const auto& run : line.runs) {
            EXPECT_EQ(run.underline, c.underlined);
            EXPECT_EQ(run.halfPoints, 24);
            EXPECT_FALSE(run.bold);
            EXPECT_EQ(run.font, QString("Times New Roman"));
        }
    }
}

TEST_F(OrderDocumentTest, TitleAndOrderWordsFollowTheDocumentKind) {
    for (const Source source : {Source::Editor, Source::Register})
        for (const int documentKind : {0, 1}) {
            SCOPED_TRACE(documentKind);
            orders::OrderValues o = order(2, twoAthletes());
            o.header.documentKind = documentKind;
            const Docx doc = written(single(o, source));
            // The titles are spelt out here and not taken from OrderDocument::title(), which other
            // tests use to find their place. A changed title is therefore noticed in this test.
            const QString title = documentKind == 0 ? "П Р И К А З" : "Р А С П О Р Я Ж Е Н И Е";
            const int t = indexOf(doc, title);
            ASSERT_GE(t, 0);
            const auto& run = doc.paragraphs()[static_cast<size_t>(t)]->runs.at(0);
            EXPECT_EQ(run.font, QString("Times New Roman")); // the name of font set T1
            EXPECT_EQ(run.halfPoints, 36);
            EXPECT_TRUE(run.bold);
            EXPECT_FALSE(run.italic);
            EXPECT_NEAR(doc.paragraphs()[static_cast<size_t>(t)]->leftIndent, office::cm(1.5), 0.1);

            const int words = indexOf(doc, "П Р И К А З Ы В А Ю");
            // An index of -1 is the expected result for the second document kind, which prints no
            // order words. There is then no paragraph to look at, so the remaining checks are
            // skipped.
            if (documentKind == 1) {
                EXPECT_EQ(words, -1);
                continue;
            }
            ASSERT_GT(words, t);
            const auto& w = *doc.paragraphs()[static_cast<size_t>(words)];
            EXPECT_EQ(w.alignment, QString("center"));
            EXPECT_EQ(w.runs.at(0).halfPoints, 32);
            EXPECT_TRUE(w.runs.at(0).bold);
        }
}

TEST_F(OrderDocumentTest, LetterheadPictureOrTextHeaderAndTheBlankLinesBeforeTheTitle) {
    struct Case {
        const char* what;
        bool asked;
        QByteArray picture;
        bool letterhead;
    };
    // A letterhead needs both the request and a usable picture. With either one missing the
    // caption of the kind is printed as a text header instead. The case of 20 bytes shows that
    // having some data is not enough.
    const Case cases[] = {
        {"asked, with a picture", true, bitmap(QSize(200, 40)), true},
        {"asked, 20 bytes", true, QByteArray(20, 'x'), false},
        {"asked, none", true, QByteArray(), false},
        {"not asked, with a picture", false, bitmap(QSize(200, 40)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orders::OrderValues o = order(0, twoAthletes());
        o.header.letterhead = c.asked;
        // The caption is set in every case, so the text header has something to show wherever the
        // letterhead is not used.
        o.kindTemplate.caption = "Спортивная школа «Олимп»";
        OrderDocumentValues v = single(o);
        v.clubHeader = c.picture;
        EXPECT_EQ(OrderDocument::usesLetterhead(v), c.letterhead);
        const Docx doc = written(v);
        const auto paragraphs = doc.paragraphs();
        const int title = indexOf(doc, "П Р И К А З");
        if (c.letterhead) {
            EXPECT_EQ(paragraphs[0]->pictures, 0);
            ASSERT_EQ(paragraphs[0]->floatingTops.size(), 1u); // the pasted picture made floating
            EXPECT_DOUBLE_EQ(paragraphs[0]->floatingTops[0], -25);
            EXPECT_EQ(paragraphs[0]->alignment, QString("center"));
            // The side margins depend on the header: none under a letterhead, 1.5 cm under a text
            // header. A width worked out from the page has to use the margins of the document at
            // hand, as the signature tests do.
            EXPECT_NEAR(doc.leftMargin, 0, 0.1);
            EXPECT_NEAR(doc.rightMargin, 0, 0.1);
            EXPECT_NEAR(doc.topMargin, office::cm(1), 0.1);
            EXPECT_EQ(title, 7);
            EXPECT_EQ(doc.mediaCount, 1);
        } else {
            EXPECT_EQ(paragraphs[0]->text, QString("Спортивная школа «Олимп»"));
            EXPECT_EQ(paragraphs[0]->floatingPictures + paragraphs[0]->pictures, 0);
            const auto& run = paragraphs[0]->runs.at(0);
            EXPECT_EQ(run.font, QString("Times New Roman"));
            EXPECT_TRUE(run.bold);
            EXPECT_NEAR(doc.leftMargin, office::cm(1.5), 0.1);
            EXPECT_NEAR(doc.rightMargin, office::cm(1.5), 0.1);
            EXPECT_EQ(title, 3);
            EXPECT_EQ(doc.mediaCount, 0);
        }
        // Everything between the first paragraph and the title is blank. That makes six paragraphs
        // under a letterhead, 1 to 6, and two under a text header, 1 and 2.
        for (int i = 1; i < title; ++i)
            EXPECT_EQ(paragraphs[static_cast<size_t>(i)]->text, QString()) << i;
    }
}

// Subject and basis print when the order has them and the kind's template
// has them too; the editor and the register space them differently.
TEST_F(OrderDocumentTest, SubjectBasisAndOrderWordsWithTheirBlankLines) {
    struct Case {
        const char* what;
        Source source;
        QString subject;
        QString basis;
        QString templateSubject; // "-" keeps the kind's own
        int documentKind;
        QString expected;
    };
    // head() puts one bar between neighbouring paragraphs, so a blank paragraph shows as an extra
    // bar. Here "||" means one blank line between the title and the number line, and "|||" further
    // on means two.
    const QString n = "П Р И К А З||от 01.09.2026 № 12";
    // Two blank lines follow the order words. The second document kind drops the words but none of
    // the blank lines around them: the one above and the two below stand together as "||||", which
    // is three blank lines.
    const QString words = "П Р И К А З Ы В А Ю|||1. Текст";
    // With both texts the editor leaves two blank lines between subject and basis, the register
    // one. With the subject alone the editor leaves one blank line before the order words, the
    // register none. With neither text the two sources agree. A text made of blanks counts as
    // absent, both in the header and in the template.
    const Case cases[] = {
        {"editor, both", Source::Editor, "О зачислении", "Заявления", "-", 0,
         n + "|||О зачислении|||Заявления||" + words},
        {"editor, subject", Source::Editor, "О зачислении", "  ", "-", 0, n + "|||О зачислении||" + words},
        {"editor, neither", Source::Editor, "", "", "-", 0, n + "||" + words},
        {"editor, subject without a template subject", Source::Editor, "О зачислении", "", " ", 0,
         n + "||" + words},
        {"editor, Распоряжение", Source::Editor, "", "", "-", 1,
         "Р А С П О Р Я Ж Е Н И Е||от 01.09.2026 № 12||||1. Текст"},
        {"register, both", Source::Register, "О зачислении", "Заявления", "-", 0,
         n + "|||О зачислении||Заявления||" + words},
        {"register, subject", Source::Register, "О зачислении", "", "-", 0, n + "|||О зачислении|" + words},
        {"register, neither", Source::Register, "", "", "-", 0, n + "||" + words},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orders::OrderValues o = order(0, rowsOf({{"Текст", {{"Иванову Анну", "05.03.2014", "б/р"}}}}));
        o.header.subject = c.subject;
        o.header.basis = c.basis;
        o.header.documentKind = c.documentKind;
        // A template subject of one blank suppresses the subject even though the header still has
        // it. The other cases leave the template as the kind has it.
        if (c.templateSubject != "-")
            o.kindTemplate.subject = c.templateSubject;
        const Docx doc = written(single(o, c.source));
        EXPECT_EQ(head(doc), c.expected);
    }
}

TEST_F(OrderDocumentTest, SubjectAndBasisTakeTheirFontSetsAndAlignmentCodes) {
    for (const int code : {0, 1, 2}) {
        SCOPED_TRACE(code);
        orders::OrderValues o = order(0, twoAthletes());
        o.header.subject = "О зачислении";
        o.header.basis = "Заявления";
        // Both codes get the same value, so one expected alignment serves for subject and basis
        // alike.
        o.kindTemplate.subjectAlignment = code;
        o.kindTemplate.basisAlignment = code;
        // The values are name, bold, italic and size in points. T5 belongs to the subject and T3
        // to the basis; the two sets differ in all four values, so a mix-up of the sets cannot
        // pass unnoticed.
        o.kindTemplate.font(orders::OrderKindTemplate::T5) = {"Arial", false, true, 13};
        o.kindTemplate.font(orders::OrderKindTemplate::T3) = {"Courier New", true, false, 11};
        const Docx doc = written(single(o));
        const auto& subject = *doc.paragraphs()[static_cast<size_t>(indexOf(doc, "О зачислении"))];
        const auto& basis = *doc.paragraphs()[static_cast<size_t>(indexOf(doc, "Заявления"))];
        // 0 left, 2 centred; any other code keeps the centred line it follows.
        const QString expected = code == 0 ? "left" : "center";
        EXPECT_EQ(subject.alignment, expected);
        EXPECT_EQ(basis.alignment, expected);
        EXPECT_EQ(subject.runs.at(0).font, QString("Arial"));
        EXPECT_EQ(subject.runs.at(0).halfPoints, 26);
        EXPECT_TRUE(subject.runs.at(0).italic);
        EXPECT_FALSE(subject.runs.at(0).bold);
        EXPECT_EQ(basis.runs.at(0).font, QString("Courier New"));
        EXPECT_EQ(basis.runs.at(0).halfPoints, 22);
        EXPECT_TRUE(basis.runs.at(0).bold);
    }
}

TEST_F(OrderDocumentTest, FourColumnTableOfEnrolmentsTransfersAndExpulsions) {
    orders::OrderValues o =
        order(1, rowsOf({{"Зачислить в группу НП-1:",
                          {{"Иванову Анну Петровну", "05.03.2014", "б/р"}, {"Сидорову Олю", "", "III юн"}}},
                         {"Зачислить в группу НП-2:", {{"Орлову Веру", "01.01.2012", "I юн"}}}}));
    o.kindTemplate.paragraphAlignment = 0;
    // Bold and 14 points are chosen to differ from what the table cells use. The paragraph line
    // takes them, as 28 half-points, while the cells below take only the name of the font.
    o.kindTemplate.font(orders::OrderKindTemplate::T4) = {"Arial", true, true, 14};
    const Docx doc = written(single(o));
    ASSERT_EQ(doc.tables().size(), 3u); // two athlete tables and the signature
    const auto& line = *doc.paragraphs()[static_cast<size_t>(indexOf(doc, "1. Зачислить в группу НП-1:"))];
    EXPECT_EQ(line.alignment, QString("left"));
    EXPECT_NEAR(line.leftIndent, office::cm(1.5), 0.1);
    EXPECT_NEAR(line.rightIndent, office::cm(1.5), 0.1);
    EXPECT_EQ(line.runs.at(0).font, QString("Arial"));
    EXPECT_EQ(line.runs.at(0).halfPoints, 28);
    EXPECT_TRUE(line.runs.at(0).bold);
    EXPECT_GE(indexOf(doc, "2. Зачислить в группу НП-2:"), 0);

    const auto& t = *doc.tables()[0];
    EXPECT_TRUE(t.borders);
    EXPECT_NEAR(t.indent, office::cm(1.5), 0.1);
    ASSERT_EQ(t.grid.size(), 4u);
    const double widths[] = {35, 250, 70, 70};
    for (size_t c = 0; c < 4; ++c)
        EXPECT_NEAR(t.grid[c], widths[c], 0.1);
    // This list is not the last one of the order, so both its athletes stay in one table.
    ASSERT_EQ(t.rows.size(), 2u);
    const QStringList first = {"1.", "Иванову Анну Петровну", "б/р", "2014 г.р."};
    // The year is followed by " г.р." in any case. An athlete without a birth date therefore gets
    // the ending alone, with its leading blank.
    const QStringList second = {"2.", "Сидорову Олю", "III юн", " г.р."}; // no birth date
    // cell() counts rows and columns from 1 and the expected lists count from 0, hence the c - 1.
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(t.cell(1, c).text(), first[c - 1]);
        EXPECT_EQ(t.cell(2, c).text(), second[c - 1]);
        const auto& cell = t.cell(1, c);
        EXPECT_EQ(cell.paragraphs.at(0).alignment, c == 2 ? QString("left") : QString("center"));
        EXPECT_EQ(cell.verticalAlignment, QString("center"));
        EXPECT_EQ(cell.paragraphs.at(0).runs.at(0).font, QString("Arial")); // the name of set T4
        EXPECT_EQ(cell.paragraphs.at(0).runs.at(0).halfPoints, 24);
        EXPECT_FALSE(cell.paragraphs.at(0).runs.at(0).bold);
    }
    for (const auto& row : t.rows) {
        EXPECT_TRUE(row.cantSplit);
        EXPECT_FALSE(row.heading);
    }
    // The last list's one athlete follows a row of no height, which keeps her with the signature.
    EXPECT_EQ(doc.tables()[1]->cell(2, 2).text(), QString("Орлову Веру"));
}

TEST_F(OrderDocumentTest, ThreeColumnTableOfGradesWithoutBorders) {
    orders::OrderValues o = order(
        5, rowsOf({{"Подтвердить I юн:",
                    {{"Иванове Анне", "05.03.2014", "I юн"}, {"Сидоровой Оле", "11.12.2013", "I юн"}}}}));
    o.kindTemplate.paragraphAlignment = 2;
    const Docx doc = written(single(o));
    const auto& line = *doc.paragraphs()[static_cast<size_t>(indexOf(doc, "1. Подтвердить I юн:"))];
    EXPECT_EQ(line.alignment, QString("center"));
    // The list's last row stands apart, after a row of no height: it keeps with the signature.
    ASSERT_EQ(doc.tables().size(), 3u);
    const auto& t = *doc.tables()[0];
    const auto& last = *doc.tables()[1];
    // Splitting the list must not show on the page, so both parts have to agree in borders,
    // alignment and column widths.
    for (const auto* table : {&t, &last}) {
        EXPECT_FALSE(table->borders);
        EXPECT_EQ(table->alignment, QString("center"));
        ASSERT_EQ(table->grid.size(), 3u);
        EXPECT_NEAR(table->grid[0], 30, 0.1);
        EXPECT_NEAR(table->grid[1], 230, 0.1);
        EXPECT_NEAR(table->grid[2], 70, 0.1);
    }
    EXPECT_NEAR(t.rows.at(0).height, 20, 0.1);
    EXPECT_EQ(t.cell(1, 1).text(), QString("1."));
    EXPECT_EQ(t.cell(1, 2).text(), QString("Иванове Анне"));
    EXPECT_EQ(t.cell(1, 3).text(), QString("2014 г.р."));
    // The row of no height is row 1 here, so the second athlete is found in row 2. Her number goes
    // on from the table before: "2.", although she is the only athlete in this one.
    ASSERT_EQ(last.rows.size(), 2u);
    EXPECT_EQ(last.cell(2, 1).text(), QString("2."));
    EXPECT_EQ(last.cell(2, 3).text(), QString("2013 г.р."));
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(last.cell(2, c).paragraphs.at(0).alignment, QString("left"));
        EXPECT_EQ(last.cell(2, c).verticalAlignment, QString("center"));
    }
}

TEST_F(OrderDocumentTest, KindsOfTheUsersOwnHaveParagraphLinesWithoutTables) {
    // The new kind is reached as 8 below, so it has to be added before order() looks up its
    // template. It starts from the template of kind 0, which prints athlete tables, and still
    // prints none itself.
    kinds.add("Благодарность", *kinds.templateOf(0), "1", "Школа");
    const orders::OrderValues o =
        order(8, rowsOf({{"Объявить благодарность тренерам", {{"Петрову П.П.", "", ""}}},
                         {"Наградить грамотой", {}}}));
    const Docx doc = written(single(o));
    ASSERT_EQ(doc.tables().size(), 1u); // the signature only
    const int first = indexOf(doc, "1. Объявить благодарность тренерам");
    ASSERT_GE(first, 0);
    // The second line comes directly after the first. The athlete's row between them leaves no
    // trace, not even a blank paragraph.
    EXPECT_EQ(indexOf(doc, "2. Наградить грамотой"), first + 1);
    EXPECT_FALSE(doc.paragraphTexts().contains("Петрову П.П."));
}

// A paragraph row followed by another paragraph row, or standing last, has no
// athletes: its line is printed and no table is asked for.
TEST_F(OrderDocumentTest, AParagraphWithoutAthletesPrintsItsLineAndNoTable) {
    for (const int kind : {0, 4}) {
        SCOPED_TRACE(kind);
        // The rows are T.1, T.2, 1 and T.3, which puts one empty paragraph before another
        // paragraph and one at the very end.
        const orders::OrderValues o =
            order(kind, rowsOf({{"Пустой пункт", {}},
                                {"Пункт со спортсменкой", {{"Иванову Анну", "05.03.2014", "б/р"}}},
                                {"Последний пустой", {}}}));
        const Docx doc = written(single(o));
        EXPECT_GE(indexOf(doc, "1. Пустой пункт"), 0);
        EXPECT_GE(indexOf(doc, "2. Пункт со спортсменкой"), 0);
        EXPECT_GE(indexOf(doc, "3. Последний пустой"), 0);
        // One table belongs to the second paragraph and one is the signature. The athlete's table
        // has a single row, with no row of no height before it, because the line of the third
        // paragraph stands between this list and the signature.
        ASSERT_EQ(doc.tables().size(), 2u);
        EXPECT_EQ(doc.tables()[0]->rows.size(), 1u);
        EXPECT_EQ(doc.tables()[0]->cell(1, 2).text(), QString("Иванову Анну"));
    }
}

TEST_F(OrderDocumentTest, AnEmptyOrderHasItsHeadAndSignature) {
    orders::OrderValues o = order(0, {});
    o.header.subject = "О зачислении";
    const Docx doc = written(single(o));
    EXPECT_GE(indexOf(doc, "П Р И К А З Ы В А Ю"), 0);
    EXPECT_GE(indexOf(doc, "О зачислении"), 0);
    ASSERT_EQ(doc.tables().size(), 1u);
    // With no rows there is nothing to number, so no paragraph line may appear between the head
    // and the signature.
    for (const QString& text : doc.paragraphTexts())
        EXPECT_FALSE(text.startsWith("1. "));
}

// The signature spans the text's lines, on the letterhead's page or not, and
// a signatory's name of three words keeps to one line, its column taking
// what the position's column spares.
TEST_F(OrderDocumentTest, ASignatorysNameOfThreeWordsKeepsToOneLine) {
    for (const bool letterhead : {false, true}) {
        SCOPED_TRACE(letterhead ? "on the letterhead" : "with the text header");
        orders::OrderValues o = order(0, twoAthletes());
        o.header.letterhead = letterhead;
        o.header.signName = "Белоусов-Ковалёв Виктор Николаевич"; // wider than half the line
        OrderDocumentValues v = single(o);
        // The picture is supplied in both runs and only the header's flag decides whether it is
        // used. The runs thus differ in their side margins and so in the length of the line.
        v.clubHeader = bitmap(QSize(794, 150));
        const Docx doc = written(v);
        const auto& sign = *doc.tables().back();
        ASSERT_EQ(sign.grid.size(), 2u);
        // The text is indented by 1.5 cm on each side within the margins. Under the text header,
        // with margins of 1.5 cm, the line is the page less 6 cm; on the letterhead, with no side
        // margins, it is the page less 3 cm.
        const double line = doc.pageWidth - doc.leftMargin - doc.rightMargin - 2 * office::cm(1.5);
        EXPECT_NEAR(sign.grid[0] + sign.grid[1], line, 0.2);
        const auto& name = sign.cell(1, 2);
        const double margins = name.leftMargin + name.rightMargin;
        // The width of a name depends on font, size and weight, so it is measured with the values
        // read back from the cell. The column less the cell's own margins must be at least that
        // wide, or the name would wrap.
        office::CharFormat font;
        font.name = name.paragraphs.at(0).runs.at(0).font;
        font.halfPoints = name.paragraphs.at(0).runs.at(0).halfPoints;
        font.bold = name.paragraphs.at(0).runs.at(0).bold;
        EXPECT_GE(sign.grid[1] - margins, office::TextWidth().of(font, o.header.signName));
        EXPECT_EQ(sign.cell(1, 1).text(), QString("Директор"));
    }
}

TEST_F(OrderDocumentTest, SignatureTableInFontSetT2) {
    orders::OrderValues o = order(3, twoAthletes());
    o.kindTemplate.font(orders::OrderKindTemplate::T2) = {"Georgia", false, true, 13};
    const Docx doc = written(single(o));
    const auto& sign = *doc.tables().back();
    EXPECT_FALSE(sign.borders);
    EXPECT_EQ(sign.alignment, QString("center"));
    ASSERT_EQ(sign.grid.size(), 2u);
    // As wide as the text's lines: the page's text width less the side indents.
    EXPECT_NEAR(sign.grid[0], (doc.pageWidth - doc.leftMargin - doc.rightMargin) / 2 - office::cm(1.5), 0.1);
    // A short name fits into half the line, so the columns stay equal. Twice the half of the text
    // width less 1.5 cm gives the text width less 3 cm, the same total as with a long name.
    EXPECT_NEAR(sign.grid[1], sign.grid[0], 0.1);
    EXPECT_EQ(sign.cell(1, 1).text(), QString("Директор"));
    EXPECT_EQ(sign.cell(1, 1).paragraphs.at(0).alignment, QString("left"));
    EXPECT_EQ(sign.cell(1, 2).text(), QString("Петрова А.А."));
    EXPECT_EQ(sign.cell(1, 2).paragraphs.at(0).alignment, QString("right"));
    const auto& run = sign.cell(1, 2).paragraphs.at(0).runs.at(0);
    EXPECT_EQ(run.font, QString("Georgia"));
    EXPECT_EQ(run.halfPoints, 26);
    EXPECT_TRUE(run.italic);
    // The signature table stands last, after blank lines.
    ASSERT_GE(doc.body.size(), 5u);
    const size_t last = doc.body.size() - 2; // the document ends with a paragraph, as in Word
    ASSERT_TRUE(doc.body[last].isTable);
    // The check for five parts keeps this unsigned start from wrapping round: with exactly five,
    // last is 3 and the loop begins at 0.
    for (size_t i = last - 3; i < last; ++i) {
        ASSERT_FALSE(doc.body[i].isTable);
        EXPECT_EQ(doc.body[i].paragraph.text, QString());
    }
    // The signature never stands alone on a page: the last athlete's row,
    // in a table of its own, and every line from it down keep with what
    // follows; the rows above may part.
    const auto tables = doc.tables();
    // The two athletes are split into a table with the first and a table with the last, and the
    // signature makes the third.
    ASSERT_EQ(tables.size(), 3u);
    const auto& lastRow = *tables[1];
    // The athlete is in the last row of this table, below the row of no height, so back() is the
    // row to look at.
    for (const auto& cell : lastRow.rows.back().cells)
        EXPECT_TRUE(cell.paragraphs.at(0).keepWithNext);
    for (const auto& cell : tables[0]->rows.front().cells)
        EXPECT_FALSE(cell.paragraphs.at(0).keepWithNext);
    size_t table = 0;
    // The tables are compared by address, since tables() points into the parts of doc.body. The
    // search has no bound of its own; it ends because lastRow is one of those parts.
    while (&doc.body[table].table != &lastRow)
        ++table;
    // The chain has to be unbroken: a single paragraph here without the setting would allow a page
    // break between the last athlete and the signature.
    for (size_t i = table + 1; i < last; ++i)
        EXPECT_TRUE(doc.body[i].paragraph.keepWithNext) << i;
    // The closing paragraph has nothing after it to keep with.
    EXPECT_FALSE(doc.body.back().paragraph.keepWithNext);
}

} // namespace
