#pragma once

#include "platform/db/Database.h"

#include <QColor>
#include <QString>

#include <cstdint>

class MainState;

namespace app {

// A colour as the settings store keeps it: blue*65536 + green*256 + red, or
// 0x80000000 + index for a system colour (stored as a negative number).
constexpr std::int32_t kColorDarkBlue = 0x400000;
constexpr std::int32_t kSysWindowBackground = static_cast<std::int32_t>(0x80000005u);
constexpr std::int32_t kSysWindowText = static_cast<std::int32_t>(0x80000008u);
QColor colorFromNumber(std::int32_t number);
std::int32_t colorToNumber(const QColor& color);

// The look of a group of controls: font and colours.
struct Look {
    QString fontName = QStringLiteral("MS Sans Serif");
    bool bold = false;
    bool italic = false;
    double size = 10;
    std::int32_t foreColor = kSysWindowText;
    std::int32_t backColor = kSysWindowBackground;
};

// Everything the main window keeps from one run to the next. Defaults are
// those of a first run.
struct MainSettings {
    QString SectionKEY = QStringLiteral("1");
    QString FilterNewPar = QStringLiteral("0|0|0|0|0");
    std::int16_t FilterUse = 0;
    QString FilterNewStr = QStringLiteral("Группа: Все|Тренер: Все|База: Все|Разряд: Все|Год: Все");
    QString FilterRequest; // stored filter criteria, never SQL
    std::int16_t FilterShowNew = 0;
    Look main{QStringLiteral("MS Sans Serif"), false, false, 11, kColorDarkBlue, kSysWindowBackground};
    Look tables;
    Look diary;
    Look card;
    std::int16_t tlbStyle = 1;
    bool check1_0 = true; // "Check1(0)val"
    bool check1_1 = false; // "Check1(1)val"
    bool check2 = true; // "Check2val"
    std::int16_t combo13ind = 0;
};

// Reads section "Settings"; a missing or malformed value takes its default.
// The section key is checked against SECTIONS: an unknown key gives way to the
// first section's key.
MainSettings readMainSettings(const db::Database& database);
void writeMainSettings(const MainSettings& settings);

} // namespace app
