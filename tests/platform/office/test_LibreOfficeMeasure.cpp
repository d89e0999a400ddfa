#include "platform/office/LineBreaks.h"
#include "platform/office/TextLines.h"
#include "platform/office/TextWidth.h"
#include "platform/office/WordDocument.h"
#include "platform/office/WordTable.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"

#include "support/LibreOfficeLayout.h"
#include "support/PaperPrint.h"
#include "support/RandomTexts.h"

#include <QTemporaryDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

using namespace office;

namespace {

struct Case {
    QString text;
    QString font;
    double size = 10;
    double width = 100; // the column, points
};

std::vector<Case> cases(std::uint64_t seed, int count) {
    school::Random random(seed);
    const QStringList fonts{QStringLiteral("Times New Roman"), QStringLiteral("Arial"), QStringLiteral("Calibri")};
    std::vector<Case> out;
    for (int i = 0; i < count; ++i) {
        Case c;
        c.text = randomtext::text(random);
        // Now and then a long note.
        if (random.chance(15))
            while (c.text.size() < random.between(400, 3000))
                c.text += QLatin1Char(' ') + randomtext::text(random);
        c.font = fonts[random.below(4) == 0 ? random.between(1, 2) : 0];
        c.size = random.between(14, 28) / 2.0;
        c.width = random.between(30, 400);
        out.push_back(c);
    }
    return out;
}

} // namespace

TEST(LibreOfficeMeasure, WordCellsTakeTheLinesWriterLaysOut) {
    if (!libreoffice::layoutAvailable())
        GTEST_SKIP() << "python3-uno and LibreOffice are needed";
    const std::vector<Case> all = cases(1, 1500);
    QTemporaryDir dir;
    WordDocument doc;
    for (const Case& c : all) {
        doc.font().name = c.font;
        doc.font().setSize(c.size);
        WordTable& t = doc.addTable(1, 1);
        t.setColumnWidth(1, c.width);
        t.cell(1, 1).setText(c.text);
        doc.typeParagraph();
    }
    const QString file = qEnvironmentVariableIsSet("KEEP") ? QStringLiteral("/tmp/lo/cells.docx") : dir.filePath(QStringLiteral("cells.docx"));
    doc.save(file);
    const auto lo = libreoffice::writerLines({file});
    ASSERT_EQ(lo.size(), 1u);
    const paper::WordLayout layout = paper::readWord(file);
    ASSERT_EQ(lo[0].size(), layout.tables.size());
    TextWidth measure;
    QJsonArray dumped;
    {
        QFile f(QStringLiteral("/tmp/lo/all.json"));
        if (qEnvironmentVariableIsSet("KEEP") && f.open(QIODevice::ReadOnly))
            dumped = QJsonDocument::fromJson(f.readAll()).array();
    }
    int same = 0, fewer = 0, more = 0;
    std::map<int, int> byDiff;
    for (size_t k = 0; k < layout.tables.size(); ++k) {
        const paper::WordTable& t = layout.tables[k];
        const paper::WordCell& cell = t.rows[0].cells[0];
        const QString text = cell.text();
        CharFormat font;
        for (const paper::Paragraph& p : cell.paragraphs)
            if (!p.font.empty()) {
                font = p.font[0];
                break;
            }
        const double room = t.grid[0] - cell.marginLeft - cell.marginRight;
        const auto ps = measure.pieces(font, text);
        const int ours = lineCount(ps, room, 35.4);
        const int theirs = lo[0][k][0][0];
        if (k < static_cast<size_t>(dumped.size())) {
            static FILE* cuts = std::fopen("/tmp/lo/cuts.txt", "w");
            const QJsonObject d = dumped[static_cast<int>(k)].toObject();
            const QString tx = d["text"].toString();
            for (auto ev : d["ends"].toArray()) {
                const int e = ev.toInt();
                if (e <= 0 || e >= tx.size() || tx[e - 1] == '\n' || tx[e - 1] == ' ' || tx[e - 1] == '\t' || tx[e] == '\n')
                    continue;
                int ps0 = e - 1;
                while (ps0 > 0 && tx[ps0 - 1] != '\n') --ps0;
                int pe = e;
                while (pe < tx.size() && tx[pe] != '\n') ++pe;
                const auto br = LineBreaks::of(QStringView(tx).mid(ps0, pe - ps0));
                if (br[static_cast<size_t>(e - ps0)])
                    continue;
                // the line start: previous end or paragraph start
                int ls = ps0;
                for (auto ev2 : d["ends"].toArray()) if (ev2.toInt() < e && ev2.toInt() > ls) ls = ev2.toInt();
                QString core = tx.mid(ls, e - ls);
                {
                    static FILE* adv = std::fopen("/tmp/lo/adv.txt", "w");
                    QFont qf(font.name);
                    qf.setPointSizeF(font.size() * 20);
                    qf.setKerning(false);
                    qf.setHintingPreference(QFont::PreferNoHinting);
                    QImage img(1, 1, QImage::Format_ARGB32);
                    img.setDotsPerMeterX(2835); img.setDotsPerMeterY(2835);
                    QFontMetricsF fm(qf, &img);
                    std::fprintf(adv, "%.3f %d", room + 0.025, core.contains(QLatin1Char(0x09)) ? 1 : 0);
                    for (QChar ch : core + tx[e]) std::fprintf(adv, " %.4f", fm.horizontalAdvance(ch) / 20);
                    std::fprintf(adv, "\n");
                }
                if (core.contains(QLatin1Char(0x09))) continue;
                const double w = measure.of(font, core);
                const double wn = measure.of(font, core + tx[e]);
                std::fprintf(cuts, "%.3f %.3f %.2f %s %.1f [%s|%s] %.2f %.2f\n", w / room, wn / room, room, qPrintable(font.name), font.size(), qPrintable(core), qPrintable(QString(tx[e])), cell.marginLeft, t.grid[0]);
            }
            std::fflush(cuts);
        }
        if (k < static_cast<size_t>(dumped.size()) && ours != theirs) {
            const QJsonObject d = dumped[static_cast<int>(k)].toObject();
            const QString tx = d["text"].toString();
            std::vector<int> ends;
            for (auto e : d["ends"].toArray()) ends.push_back(e.toInt());
            ends.push_back(tx.size());
            int from = 0;
            std::printf("T%zu room %.2f font %s %.1f\n", k, room, qPrintable(font.name), font.size());
            for (int e : ends) {
                QString line = tx.mid(from, e - from);
                QString core = line; while (!core.isEmpty() && (core.back() == ' ' || core.back() == '\n')) core.chop(1);
                const double w = measure.of(font, core);
                double next = -1;
                if (e < tx.size()) next = measure.of(font, core + tx[e]);
                std::printf("   LO line %6.2f (+next %6.2f) %s\n", w, next, qPrintable(line.replace('\n', QStringLiteral("\\n")).replace('\t', QStringLiteral("\\t"))));
                from = e;
            }
        }
        if (qEnvironmentVariableIsSet("KEEP")) {
            static FILE* dump = std::fopen("/tmp/lo/ours.txt", "w");
            const auto st = lineStarts(ps, room, 35.4);
            std::fprintf(dump, "%zu", k);
            for (size_t i = 1; i < st.size(); ++i)
                std::fprintf(dump, " %d", ps[st[i]].start);
            std::fprintf(dump, "\n");
            std::fflush(dump);
        }
        byDiff[ours - theirs]++;
        if (ours == theirs)
            ++same;
        else {
            (ours < theirs ? fewer : more)++;
            if (fewer + more <= 60) {
                QStringList ls;
                const auto st = lineStarts(ps, room, 35.4);
                for (size_t i = 0; i < st.size(); ++i) {
                    const int a = ps[st[i]].start;
                    const int b = i + 1 < st.size() ? ps[st[i + 1]].start : text.size();
                    ls << text.mid(a, b - a);
                }
                std::printf("TABLE %zu OURS %s\n", k, qPrintable(ls.join(QStringLiteral(" || ")).replace('\n', QStringLiteral("\\n"))));
                std::printf("%s %d vs LO %d room %.1f %s %.1f: %s\n", ours < theirs ? "FEWER" : "more", ours, theirs, room,
                            qPrintable(font.name), font.size(), qPrintable(QString(text).replace('\n', QStringLiteral("\\n")).replace('\t', QStringLiteral("\\t")).replace(QChar(0xA0), QLatin1Char('~'))));
            }
        }
    }
    for (auto [d, n] : byDiff)
        std::printf("diff %d: %d\n", d, n);
    std::printf("same %d of %zu, fewer %d, more %d\n", same, layout.tables.size(), fewer, more);
    EXPECT_EQ(fewer, 0);
}

TEST(LibreOfficeMeasure, SheetRowsAreAsHighAsCalcsOptimalHeight) {
    if (!libreoffice::layoutAvailable())
        GTEST_SKIP() << "python3-uno and LibreOffice are needed";
    const std::vector<Case> all = cases(2, 800);
    QTemporaryDir dir;
    // Twenty texts a sheet, one column of one width, so that no sharing of
    // the width among columns changes it.
    constexpr int kRows = 20;
    Workbook book;
    for (size_t k = 0; k < all.size(); ++k) {
        const int sheet = static_cast<int>(k) / kRows;
        Worksheet& s = sheet < book.sheetCount() ? book.sheet(sheet) : book.addSheet(QStringLiteral("S%1").arg(sheet));
        const int row = static_cast<int>(k) % kRows + 1;
        const Case& c = all[k];
        s.setText(row, 1, c.text);
        s.cell(row, 1).setWrapText(true).setFontName(c.font == QStringLiteral("Calibri") ? QString() : c.font).setFontSize(c.size);
        if (row == 1)
            s.setColumnWidth(1, all[static_cast<size_t>(sheet * kRows)].width / 6);
        if (row == kRows || k + 1 == all.size())
            s.autoFitRows(1, row);
    }
    const QString file = qEnvironmentVariableIsSet("KEEP") ? QStringLiteral("/tmp/lo/cells.xlsx") : dir.filePath(QStringLiteral("cells.xlsx"));
    book.save(file);
    const auto lo = libreoffice::calcHeights({file});
    ASSERT_EQ(lo.size(), 1u);
    ASSERT_FALSE(lo[0].empty());
    int same = 0, lower = 0, higher = 0, rows = 0;
    FILE* dump = qEnvironmentVariableIsSet("KEEP") ? std::fopen("/tmp/lo/calc.txt", "w") : nullptr;
    for (size_t sheet = 0; sheet < lo[0].size(); ++sheet) {
        for (const libreoffice::RowHeight& r : lo[0][sheet].rows) {
            const size_t k = sheet * kRows + static_cast<size_t>(r.row - 1);
            if (k >= all.size())
                continue;
            ++rows;
            const double diff = r.written - r.optimal;
            if (std::abs(diff) < 0.1)
                ++same;
            else
                (diff < 0 ? lower : higher)++;
            if (dump)
                std::fprintf(dump, "%zu written %.2f optimal %.2f width %.1f font %s %.1f | %s\n", k, r.written, r.optimal,
                             all[sheet * kRows].width / 6, qPrintable(all[k].font), all[k].size,
                             qPrintable(QString(all[k].text).replace('\n', QStringLiteral("\\n")).replace('\t', QStringLiteral("\\t")).replace(QChar(0xA0), QLatin1Char('~'))));
        }
    }
    if (dump)
        std::fclose(dump);
    std::printf("same %d of %d, lower %d, higher %d\n", same, rows, lower, higher);
    EXPECT_EQ(lower, 0);
}
