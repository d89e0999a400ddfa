#pragma once

#include "platform/db/Database.h"

#include <QColor>
#include <QString>

#include <cstdint>

struct MainState;

namespace core {

// A colour as the settings store keeps it: blue*65536 + green*256 + red, or
// 0x80000000 + index for a system colour (stored as a negative number).
constexpr std::int32_t kColorDarkBlue = 0x400000;
constexpr std::int32_t kSysWindowBackground = static_cast<std::int32_t>(0x80000005u);
constexpr std::int32_t kSysWindowText = static_cast<std::int32_t>(0x80000008u);
// A system colour becomes the colour of the matching role of the application's
// palette (window background: QPalette::Base, window text: QPalette::Text).
QColor colorFromNumber(std::int32_t number);
std::int32_t colorToNumber(const QColor& color);

// The font sizes, in points, that the appearance window offers for the athlete
// list, the data tables and the card. A stored size outside them (a settings
// file edited by hand, or damaged) is brought back into them.
constexpr double kLookFontSizeMin = 8;
constexpr double kLookFontSizeMax = 16;
// The diary's own font command sets no limits of its own; a stored diary size
// is kept within the sizes a font dialog lists.
constexpr double kDiaryFontSizeMin = 6;
constexpr double kDiaryFontSizeMax = 72;

// The look of a group of controls: font and colours.
struct Look {
    QString fontName = QStringLiteral("MS Sans Serif");
    bool bold = false;
    bool italic = false;
    double size = 10;
    std::int32_t foreColor = kSysWindowText;
    std::int32_t backColor = kSysWindowBackground;
    bool operator==(const Look&) const = default;
};

// Everything the main window keeps from one run to the next. Defaults are
// those of a first run.
struct MainSettings {
    QString SectionKEY = QStringLiteral("1");
    QString FilterNewPar = QStringLiteral("0|0|0|0|0");
    std::int16_t FilterUse = 0;
    QString FilterNewStr = QStringLiteral("Группа: Все|Тренер: Все|База: Все|Разряд: Все|Год: Все");
    QString FilterRequest; // stored filter criteria (see below), never SQL; empty: no filter
    std::int16_t FilterShowNew = 0;
    Look main{QStringLiteral("MS Sans Serif"), false, false, 11, kColorDarkBlue, kSysWindowBackground};
    Look tables;
    Look diary;
    Look card;
    std::int16_t tlbStyle = 1;
    bool check1_0 = true;  // "Check1(0)val"
    bool check1_1 = false; // "Check1(1)val"
    bool check2 = true;    // "Check2val"
    std::int16_t combo13ind = 0;
    bool operator==(const MainSettings&) const = default;
};

// Reads section "Settings"; a missing or malformed value takes its default.
// The section key is checked against SECTIONS: an unknown key gives way to the
// first section's key. Only the section lookup can fail (db::Error).
MainSettings readMainSettings(const db::Database& database);
// Writes every key of the main window, "Combo13ind" included.
void writeMainSettings(const MainSettings& settings);
// The expiry horizon index alone: start-up needs it before the data file is
// opened.
std::int16_t readCombo13ind();

// The main window's public variables that the settings fill and store.
void applyToState(const MainSettings& settings, MainState& state);
void takeFromState(const MainState& state, MainSettings& settings);

// The athlete list's filter as "FilterRequest" keeps it: the filter window's
// criteria in the athlete register's stored form (empty for none, else a
// JSON object), from which the list query is rebuilt with bound values; the
// section is SectionKEY's. Never SQL: a stored text of another form (an older
// program's query included) reads as no filter.
bool isFilterCriteriaText(const QString& text);

// The value forms of section "Settings", for the windows that keep keys of
// their own there. Readers give the default for a missing or malformed value.
namespace settings {
QString readText(const QString& key, const QString& defaultValue);
std::int16_t readInt(const QString& key, std::int16_t defaultValue);
bool readBool(const QString& key, bool defaultValue);
std::int32_t readColor(const QString& key, std::int32_t defaultValue);
// A size that is no number (NaN included) gives the default; a number
// outside low..high is brought to the nearer end.
double readFontSize(const QString& key, double defaultValue, double low, double high);
void writeText(const QString& key, const QString& value);
void writeInt(const QString& key, std::int16_t value);
void writeBool(const QString& key, bool value);
void writeColor(const QString& key, std::int32_t value);
void writeFontSize(const QString& key, double value);
} // namespace settings

} // namespace core
