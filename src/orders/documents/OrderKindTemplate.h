#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace orders {

// One order kind with its template (a row of ORDER_SET). NULL texts read as
// empty texts; a document kind or alignment that was never written is none.
struct OrderKindTemplate {
    // A font set of the document: T1 header caption, T2 signature, T3 basis,
    // T4 paragraph lines, T5 subject. An empty name or a size of 0 means the
    // set has none.
    struct Font {
        QString name;
        bool bold = false;
        bool italic = false;
        double size = 0; // points
    };
    enum FontSet { T1, T2, T3, T4, T5 };
    // Alignment codes of the basis, paragraph and subject texts.
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 1;
    static constexpr int kAlignCentre = 2;

    std::int64_t id = 0;                   // ORDER_SET_ID
    int kind = 0;                          // ORDER_SET_INDEX: the OrderKind and list position
    QString name;                          // ORDER_SET_NAME
    std::optional<int> documentKind;       // ORDER_SET_VID: 0 "Приказ", 1 "Распоряжение"
    QString caption;                       // ORDER_SET_CAPTION: header text without a letterhead
    QString signPosition;                  // ORDER_SET_SIGNPOS
    QString signName;                      // ORDER_SET_SIGNNAME
    std::array<Font, 5> fonts;             // ORDER_SET_T1_FONT* .. ORDER_SET_T5_FONT*
    std::optional<int> basisAlignment;     // ORDER_SET_T3_FONALG
    std::optional<int> paragraphAlignment; // ORDER_SET_T4_FONALG
    std::optional<int> subjectAlignment;   // ORDER_SET_T5_FONALG
    QString basis;                         // ORDER_SET_BASED ("Основание:"); may hold /keywords/
    QString text;                          // ORDER_SET_TEXT: the paragraph template
    QString subject;                       // ORDER_SET_ABOUTE ("Приказ о:")
    QByteArray header;                     // ORDER_SET_HEADER: a picture nobody reads
    QString club;                          // ORDER_SET_CLUB
    QString key;                           // ORDER_SET_KEY

    const Font& font(FontSet set) const { return fonts[static_cast<size_t>(set)]; }
    Font& font(FontSet set) { return fonts[static_cast<size_t>(set)]; }
};

} // namespace orders
