/*
 * Makes orders from short lists of paragraphs and athletes, has them written to a .docx file and
 * reads that file back for checking. rowsOf() gives the rows, order() joins them with a header and
 * the template of their kind, single() wraps the order with its source, and written() does the
 * saving and reading. Tests change the values between these steps.
 */
#pragma once

#include "core/DataFile.h"
#include "orders/documents/OrderDocument.h"
#include "orders/documents/OrderKinds.h"
#include "orders/editor/SavedOrders.h"
#include "platform/office/WordDocument.h"

#include "support/OfficeFiles.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

// Orders of every family over a new data file's kinds, and their documents
// read back.
class OrderDocumentFixture : public ::testing::Test {
protected:
    struct Athlete {
        QString name;      // as declined in the order
        QString birthDate; // DD.MM.YYYY, or empty
        QString grade;     // short name of the highest grade, or "б/р"
    };

    // Column 1 holds "T." and the ordinal, where an athlete's row has a bare number.
    static core::SavedOrderRow paragraphRow(const QString& text, int ordinal = 1) {
        core::SavedOrderRow row;
        row.text = text;
        row.column(1) = QStringLiteral("T.%1").arg(ordinal);
        return row;
    }
    static core::SavedOrderRow athleteRow(int number, const Athlete& a) {
        core::SavedOrderRow row;
        row.text = a.name;
        row.column(1) = QString::number(number);
        // The year is the last four characters: "05.03.2014" gives "2014". An empty date gives an
        // empty year.
        row.column(3) = a.birthDate.right(4);
        row.column(4) = a.birthDate;
        row.column(7) = a.grade;
        return row;
    }
    // Paragraphs in order, each with its athletes numbered from 1.
    static std::vector<core::SavedOrderRow>
    rowsOf(const std::vector<std::pair<QString, std::vector<Athlete>>>& paragraphs) {
        std::vector<core::SavedOrderRow> rows;
        // This counter runs through the whole order, while n starts again in each paragraph. Two
        // paragraphs with two athletes and one give T.1, 1, 2, T.2, 1 in column 1.
        int ordinal = 0;
        for (const auto& [text, athletes] : paragraphs) {
            rows.push_back(paragraphRow(text, ++ordinal));
            int n = 0;
            for (const Athlete& a : athletes)
                rows.push_back(athleteRow(++n, a));
        }
        return rows;
    }

    orders::SavedOrderHeader header(int kind, const QString& number = QStringLiteral("12")) const {
        orders::SavedOrderHeader h;
        h.kind = kind;
        h.number = number;
        h.date = QDate(2026, 9, 1);
        h.documentKind = 0;
        // The kind must already exist, since the template is dereferenced at once. A test with a
        // kind of its own adds it first.
        const orders::OrderKindTemplate t = *kinds.templateOf(kind);
        h.kindName = t.name;
        // Subject and basis start as the template's texts, so a test that depends on them being
        // absent has to clear them.
        h.subject = t.subject;
        h.basis = t.basis;
        h.signPosition = QStringLiteral("Директор");
        h.signName = QStringLiteral("Петрова А.А.");
        return h;
    }
    orders::OrderValues order(int kind, const std::vector<core::SavedOrderRow>& rows) const {
        return {header(kind), *kinds.templateOf(kind), rows};
    }
    static orders::OrderDocumentValues
    single(const orders::OrderValues& order,
           orders::OrderDocumentValues::Source source = orders::OrderDocumentValues::Source::Editor) {
        orders::OrderDocumentValues v;
        v.source = source;
        v.orders.push_back(order);
        return v;
    }

    officefiles::Docx written(const orders::OrderDocumentValues& values, const QString& name = "order.docx") {
        office::WordDocument document;
        orders::OrderDocument::build(document, values);
        const QString path = env.path(name);
        document.save(path);
        officefiles::keepForInspection(path);
        return officefiles::readDocx(path);
    }

    static QByteArray bitmap(QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The buffer writes straight into bytes and must be open before the image is saved to it.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }
    void storeClubHeader(const QByteArray& picture) {
        // A null array is stored as NULL, and the update reaches every row of CLUB.
        database.exec(QStringLiteral("UPDATE CLUB SET CLUB_HEADER = ?"),
                      {picture.isNull() ? db::Value() : db::Value(picture)});
    }

    // Index of the first paragraph with this text, or -1.
    static int indexOf(const officefiles::Docx& doc, const QString& text) {
        // The whole text has to match, so a paragraph line is looked up together with its number,
        // as in "1. Текст".
        return static_cast<int>(doc.paragraphTexts().indexOf(text));
    }

    // The order of these three members matters: the database is opened from the environment's data
    // file, and the kinds are built on the database. They are destroyed in the reverse order.
    testenv::TestEnv env;
    db::Database database = core::openDataFile(env.dataFile());
    orders::OrderKinds kinds{database};
};
