/*
 * Fills a section with element tables whose bitmaps are drawn on the spot. For each table one row
 * goes into SYM_SET, and the id of that row ties the table's SYMBOLES rows to it. A single random
 * generator, started from the seed, is handed through all the drawings, so the order in which they
 * are made decides their colours. The inserts share one transaction, committed after the last
 * table.
 */
#include "support/ElementGenerator.h"

#include "platform/db/Database.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <random>

namespace bench {
namespace {

// The sizes are worked from the height: at 137 x 33 the ellipse fills a 29-pixel square from (2,
// 2), and the line runs from x = 33 to x = 133 at y = 16.
QByteArray drawn(int w, int h, std::mt19937& random, const QString& mark) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a block of its own because it must have finished with the image
        // before the image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        std::uniform_int_distribution<int> hue(0, 359);
        p.setPen(QPen(QColor::fromHsv(hue(random), 200, 160), 2));
        p.drawEllipse(QRect(2, 2, h - 4, h - 4));
        p.drawLine(h, h / 2, w - 4, h / 2);
        p.drawText(QRect(h + 4, 0, w - h - 4, h), Qt::AlignCenter, mark);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

std::int64_t generateElements(const db::Database& database, const QString& sectionKey, int tables,
                              int elementsPerTable, std::uint32_t seed) {
    std::mt19937 random(seed);
    static const char* const names[] = {"Шпагат",  "Кольцо", "Прыжок", "Пассе", "Равновесие",
                                        "Поворот", "Волна",  "Наклон", "Мост",  "Ёлочка"};
    db::Transaction tx(database);
    std::int64_t first = 0;
    for (int t = 0; t < tables; ++t) {
        const auto id = database.insert(QStringLiteral("SYM_SET"),
                                        {QStringLiteral("SYM_SET_NAME"), QStringLiteral("SYM_SET_SECTIONS"),
                                         QStringLiteral("SYM_SET_DISCR")},
                                        {QStringLiteral("Таблица %1").arg(t + 1), u'#' + sectionKey + u'#',
                                         QStringLiteral("элементы таблицы %1").arg(t + 1)});
        // The index repeats the row's own id, which is known only once the row has been inserted,
        // hence a second statement.
        database.exec(QStringLiteral("UPDATE SYM_SET SET SYM_SET_INDEX = SYM_SET_ID WHERE SYM_SET_ID = ?"),
                      {static_cast<long long>(id)});
        // Stays 0 when no table is asked for.
        if (t == 0)
            first = id;
        for (int e = 0; e < elementsPerTable; ++e) {
            const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(names[e % 10])).arg(e + 1);
            // The score comes from the last digit of the element's position: e = 12 is named
            // "Прыжок 13" and scores "0,2". Values in braces are evaluated left to right, so the
            // symbol takes its hue from the generator before the picture does.
            database.insert(QStringLiteral("SYMBOLES"),
                            {QStringLiteral("SYMBOLES_TAB"), QStringLiteral("SYMBOLES_SECTION"),
                             QStringLiteral("SYMBOLES_NAME"), QStringLiteral("SYMBOLES_BALL"),
                             QStringLiteral("SYMBOLES_SYMBOL"), QStringLiteral("SYMBOLES_PICTURE")},
                            {static_cast<long long>(id), sectionKey, name, QStringLiteral("0,%1").arg(e % 10),
                             drawn(137, 33, random, QString::number(e + 1)), drawn(157, 157, random, name)});
        }
    }
    tx.commit();
    return first;
}

} // namespace bench
