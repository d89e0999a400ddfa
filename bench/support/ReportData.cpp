/*
 * Reads a section's athlete ids in name order and stores generated photos for the ids it is given.
 * Each function opens the data file by its path for itself, so they share no connection.
 */
#include "support/ReportData.h"

#include "core/DataFile.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QBuffer>
#include <QImage>

namespace bench {

QStringList listedAthletes(const QString& dataFile, const QString& sectionKey) {
    db::Database database = core::openDataFile(dataFile);
    // The ID settles the order of athletes with the same name.
    return database.column(
        QStringLiteral("SELECT ID FROM GIRLS WHERE GIRL_SECTION = ? ORDER BY GIRL_NAME COLLATE RU, ID"),
        {sectionKey});
}

void addPhotos(const QString& dataFile, const QStringList& ids, int count) {
    db::Database database = core::openDataFile(dataFile);
    db::Transaction tx(database);
    // Prepared once and run again for each athlete, so it is reset before new values are bound.
    db::Statement update = database.prepare(QStringLiteral("UPDATE GIRLS SET GIRL_PHOTO = ? WHERE ID = ?"));
    // Stops at the shorter of the count and the list.
    for (int i = 0; i < count && i < ids.size(); ++i) {
        QImage image(89, 97, QImage::Format_RGB32);
        // The athlete's position shifts each colour: pixel (0, 0) is (0, 0, 0) for the first and
        // (1, 7, 13) for the second.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 3 + i) % 256, (y * 2 + i * 7) % 256, (x + y + i * 13) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        update.reset();
        update.bind(1, bytes).bind(2, ids[i].toLongLong()).exec();
    }
    tx.commit();
}

} // namespace bench
