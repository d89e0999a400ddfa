/*
 * Turns the settings kept as text under one section of the settings store into typed values and
 * back, checking each group on the way in so that a missing or unreadable entry falls back to a
 * default. Reading starts in readMainSettings, which needs the open data file to settle the
 * current section, and goes through the typed readers in the settings namespace down to a single
 * lookup in the store. Writing runs the other way: the typed writers end in writeText, which
 * either stores at once or, while writeMainSettings is running, collects the pairs for one
 * combined write. applyToState and takeFromState carry the section and filter values between the
 * settings and the running window's state.
 */
#include "core/Settings.h"

#include "core/MainState.h"
#include "platform/system/SettingsStore.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {
namespace {

const QString kSection = QStringLiteral("Settings");

// Windows system colour indices and the palette roles that stand for them.
QPalette::ColorRole roleOfSystemColor(std::uint32_t index) {
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 8: // window text
        return QPalette::Text;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 18: // button text
        return QPalette::ButtonText;
    case 23: // tooltip text
        return QPalette::ToolTipText;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    case 7: // menu text
        return QPalette::WindowText;
    default:
        // Any index not listed above is shown in the window colour, so an unknown number still
        // gives a usable colour.
        return QPalette::Window;
    }
}

// Base 10 is fixed, so "010" is ten and "0x10" is refused. Spaces around the number are allowed; a
// fraction such as "1.5" or an empty text gives nullopt.
std::optional<qint64> parseWhole(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

QString raw(const QString& key) {
    return sys::SettingsStore().value(kSection, key);
}

bool present(const QString& key, QString& out) {
    // A key that was never written comes back as a null string; one written
    // empty comes back empty but not null.
    out = raw(key);
    return !out.isNull();
}

// A value outside low..high is replaced by the default, not moved to the nearest limit. The
// default itself is not checked against the limits.
std::int16_t readIntIn(const QString& key, std::int16_t defaultValue, int low, int high) {
    const std::int16_t v = settings::readInt(key, defaultValue);
    return (v < low || v > high) ? defaultValue : v;
}

// Accepts the numbers 0 and 1 only. A stored 2 or the word "True" gives the default, so these keys
// have to be written with writeInt and not with writeBool.
bool readCheck(const QString& key, bool defaultValue) {
    const std::int16_t v = readIntIn(key, defaultValue ? 1 : 0, 0, 1);
    return v == 1;
}

// "n|n|n|n|n": the filter window's five list indices.
bool isFilterPar(const QString& text) {
    // One number followed by exactly four more, each after a bar: "0|-1|2|0|3" passes, "1|2|3|4"
    // does not. Only the form is checked, not whether an index exists in its list.
    static const QRegularExpression form(QStringLiteral("^-?\\d+(\\|-?\\d+){4}$"));
    return form.match(text).hasMatch();
}

// The font keys are built from the suffix, but the colour keys are passed in full because the
// card's colours are stored under another ending than its font. Each part falls back on its own,
// so one bad entry does not reset the whole look.
Look readLook(const QString& suffix, const QString& foreKey, const QString& backKey, const Look& defaults,
              double smallest = kLookFontSizeMin, double largest = kLookFontSizeMax) {
    Look look;
    look.fontName = settings::readText(QStringLiteral("FontName") + suffix, defaults.fontName);
    // readText returns a stored empty text as it is, so a blank font name has to be caught here.
    if (look.fontName.trimmed().isEmpty())
        look.fontName = defaults.fontName;
    look.bold = settings::readBool(QStringLiteral("FontBold") + suffix, defaults.bold);
    look.italic = settings::readBool(QStringLiteral("FontItalic") + suffix, defaults.italic);
    look.size = settings::readFontSize(QStringLiteral("FontSize") + suffix, defaults.size, smallest, largest);
    look.foreColor = settings::readColor(foreKey, defaults.foreColor);
    look.backColor = settings::readColor(backKey, defaults.backColor);
    return look;
}

// Kept apart from writeLook for the card, whose colours go under different keys.
void writeLookFont(const QString& suffix, const Look& look) {
    settings::writeText(QStringLiteral("FontName") + suffix, look.fontName);
    settings::writeBool(QStringLiteral("FontBold") + suffix, look.bold);
    settings::writeBool(QStringLiteral("FontItalic") + suffix, look.italic);
    settings::writeFontSize(QStringLiteral("FontSize") + suffix, look.size);
}

void writeLook(const QString& suffix, const Look& look) {
    writeLookFont(suffix, look);
    settings::writeColor(QStringLiteral("ForeColor") + suffix, look.foreColor);
    settings::writeColor(QStringLiteral("BackColor") + suffix, look.backColor);
}

// The current section: the stored key when SECTIONS has it, else the first
// section's. The key is compared as text, bound, never spliced into the query.
QString resolveSectionKey(const db::Database& database, const QString& stored) {
    if (database.queryOne(QStringLiteral("SELECT 1 FROM SECTIONS WHERE SECTION_KEY = ?"), {stored}))
        return stored;
    const auto first =
        database.queryOne(QStringLiteral("SELECT SECTION_KEY FROM SECTIONS ORDER BY rowid LIMIT 1"));
    // With no rows in SECTIONS the stored key is returned unchanged, so the result may name no
    // existing section.
    return first ? first->at(0).toString() : stored;
}

} // namespace

// The number holds red in the lowest byte, then green, then blue: 255 is pure red and 0xFF0000
// pure blue. With the top bit set the low 24 bits are a system colour index instead, so 0x8000000F
// is index 15, the button face, taken from the current palette.
QColor colorFromNumber(std::int32_t number) {
    const auto bits = static_cast<std::uint32_t>(number);
    if (bits & 0x80000000u)
        return QGuiApplication::palette().color(QPalette::Active, roleOfSystemColor(bits & 0xFFFFFFu));
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

// Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Alpha is dropped and the top bit stays
// clear, so a system colour taken through colorFromNumber and back becomes a fixed colour that no
// longer follows the palette.
std::int32_t colorToNumber(const QColor& color) {
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

namespace settings {

QString readText(const QString& key, const QString& defaultValue) {
    QString v;
    return present(key, v) ? v : defaultValue;
}

std::int16_t readInt(const QString& key, std::int16_t defaultValue) {
    QString v;
    if (!present(key, v))
        return defaultValue;
    const auto n = parseWhole(v);
    // The range is checked on the 64-bit value before narrowing: 40000 gives the default instead
    // of wrapping to -25536.
    if (!n || *n < std::numeric_limits<std::int16_t>::min() || *n > std::numeric_limits<std::int16_t>::max())
        return defaultValue;
    return static_cast<std::int16_t>(*n);
}

bool readBool(const QString& key, bool defaultValue) {
    QString v;
    if (!present(key, v))
        return defaultValue;
    v = v.trimmed();
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any whole number other than 0 counts as true, -1 included.
    if (const auto n = parseWhole(v))
        return *n != 0;
    return defaultValue;
}

std::int32_t readColor(const QString& key, std::int32_t defaultValue) {
    QString v;
    if (!present(key, v))
        return defaultValue;
    const auto n = parseWhole(v);
    // Negative numbers are valid here: system colours have the top bit set, so the button face is
    // stored as -2147483633.
    if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max())
        return defaultValue;
    return static_cast<std::int32_t>(*n);
}

double readFontSize(const QString& key, double defaultValue, double low, double high) {
    QString v;
    if (!present(key, v))
        return defaultValue;
    v = v.trimmed();
    // Written in the user's number format; a size written under another
    // format (the user changed it since) is still understood.
    bool ok = false;
    double size = QLocale().toDouble(v, &ok);
    if (!ok)
        size = QLocale::c().toDouble(v, &ok);
    // Number parsing can accept "nan" and "inf", and std::clamp would let a NaN through, so both
    // are turned away first.
    if (!ok || !std::isfinite(size))
        return defaultValue;
    // Unlike the whole-number readers, a readable size out of range is moved to the nearest limit.
    // low must not be greater than high.
    return std::clamp(size, low, high);
}

namespace {
// The keys being gathered for one write of the store, while the main window's
// settings are written at close: each write of the store rewrites the whole
// file and syncs it to the disk, so forty keys written one by one made the
// close wait for forty syncs.
QList<std::pair<QString, QString>>* g_gathered = nullptr;
} // namespace

// The other writers all pass through here. While a list is being gathered nothing reaches the
// store, so a read in that time still sees the old value.
void writeText(const QString& key, const QString& value) {
    if (g_gathered)
        g_gathered->append({key, value});
    else
        sys::SettingsStore().setValue(kSection, key, value);
}

void writeInt(const QString& key, std::int16_t value) {
    writeText(key, QString::number(value));
}

void writeBool(const QString& key, bool value) {
    writeText(key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void writeColor(const QString& key, std::int32_t value) {
    writeText(key, QString::number(value));
}

void writeFontSize(const QString& key, double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The shortest form that reads back as the same double: 8.25 is written as "8,25" where the
    // comma is the decimal sign.
    writeText(key, locale.toString(value, 'g', QLocale::FloatingPointShortest));
}

} // namespace settings

MainSettings readMainSettings(const db::Database& database) {
    const MainSettings defaults;
    MainSettings s;
    QString stored = settings::readText(QStringLiteral("SectionKEY"), defaults.SectionKEY);
    s.SectionKEY = resolveSectionKey(database, stored);

    s.FilterNewPar = settings::readText(QStringLiteral("FilterNewPar"), defaults.FilterNewPar);
    if (!isFilterPar(s.FilterNewPar))
        s.FilterNewPar = defaults.FilterNewPar;
    s.FilterUse = settings::readInt(QStringLiteral("FilterUse"), defaults.FilterUse);
    s.FilterNewStr = settings::readText(QStringLiteral("FilterNewStr"), defaults.FilterNewStr);
    // Empty parts count, so "||||" passes as five; any other number of parts brings back the whole
    // default.
    if (s.FilterNewStr.split(u'|').size() != 5)
        s.FilterNewStr = defaults.FilterNewStr;
    // Whatever is stored here is only ever read as criteria: a text that is
    // not in that form (an SQL text included) gives the section's plain list.
    s.FilterRequest = settings::readText(QStringLiteral("FilterRequest"), QString());
    if (!isFilterCriteriaText(s.FilterRequest))
        s.FilterRequest.clear();
    // -1: no status was selected when the window closed.
    s.FilterShowNew = readIntIn(QStringLiteral("FilterShowNew"), defaults.FilterShowNew, -1, 2);

    s.main = readLook(QStringLiteral("Main"), QStringLiteral("ForeColorMain"),
                      QStringLiteral("BackColorMain"), defaults.main);
    s.tables = readLook(QStringLiteral("Tables"), QStringLiteral("ForeColorTables"),
                        QStringLiteral("BackColorTables"), defaults.tables);
    s.diary =
        readLook(QStringLiteral("Diary"), QStringLiteral("ForeColorDiary"), QStringLiteral("BackColorDiary"),
                 defaults.diary, kDiaryFontSizeMin, kDiaryFontSizeMax);
    s.card = readLook(QStringLiteral("Card"), QStringLiteral("ForeColorText"),
                      QStringLiteral("BackColorText"), defaults.card);

    s.tlbStyle = readIntIn(QStringLiteral("tlbStyle"), defaults.tlbStyle, 0, 1);
    s.check1_0 = readCheck(QStringLiteral("Check1(0)val"), defaults.check1_0);
    s.check1_1 = readCheck(QStringLiteral("Check1(1)val"), defaults.check1_1);
    s.check2 = readCheck(QStringLiteral("Check2val"), defaults.check2);
    s.combo13ind = readCombo13ind();
    return s;
}

// The index runs from 0 to 6; a stored 7 is read as 0.
std::int16_t readCombo13ind() {
    return readIntIn(QStringLiteral("Combo13ind"), 0, 0, 6);
}

void writeMainSettings(const MainSettings& s) {
    using namespace settings;
    QList<std::pair<QString, QString>> gathered;
    // From here to the reset below, each write call only adds to the local list.
    g_gathered = &gathered;
    writeText(QStringLiteral("SectionKEY"), s.SectionKEY);
    writeText(QStringLiteral("FilterNewPar"), s.FilterNewPar);
    writeInt(QStringLiteral("FilterUse"), s.FilterUse);
    writeText(QStringLiteral("FilterNewStr"), s.FilterNewStr);
    writeText(QStringLiteral("FilterRequest"), s.FilterRequest);
    writeInt(QStringLiteral("FilterShowNew"), s.FilterShowNew);
    writeLook(QStringLiteral("Main"), s.main);
    writeLook(QStringLiteral("Tables"), s.tables);
    writeColor(QStringLiteral("ForeColorText"), s.card.foreColor);
    writeColor(QStringLiteral("BackColorText"), s.card.backColor);
    writeInt(QStringLiteral("tlbStyle"), s.tlbStyle);
    // Written as 0 or 1 because readCheck reads it back as a number.
    writeInt(QStringLiteral("Check1(0)val"), s.check1_0 ? 1 : 0);
    writeInt(QStringLiteral("Check1(1)val"), s.check1_1 ? 1 : 0);
    writeLook(QStringLiteral("Diary"), s.diary);
    writeInt(QStringLiteral("Check2val"), s.check2 ? 1 : 0);
    writeLookFont(QStringLiteral("Card"), s.card);
    writeInt(QStringLiteral("Combo13ind"), s.combo13ind);
    // The pointer must be cleared before the local list goes out of scope; later single writes
    // then go straight to the store again.
    g_gathered = nullptr;
    sys::SettingsStore().setValues(kSection, gathered);
}

// Only the section and filter fields are copied; looks, checks and the other choices stay in
// MainSettings.
void applyToState(const MainSettings& s, MainState& state) {
    state.SectionKEY = s.SectionKEY;
    state.FilterNewPar = s.FilterNewPar;
    state.FilterUse = s.FilterUse;
    state.FilterNewStr = s.FilterNewStr;
    state.FilterRequest = s.FilterRequest;
    state.FilterShowNew = s.FilterShowNew;
}

// The reverse of applyToState. It has to run before writeMainSettings for filter changes made in
// the window to be saved; the remaining fields of s keep their values.
void takeFromState(const MainState& state, MainSettings& s) {
    s.SectionKEY = state.SectionKEY;
    s.FilterNewPar = state.FilterNewPar;
    s.FilterUse = state.FilterUse;
    s.FilterNewStr = state.FilterNewStr;
    s.FilterRequest = state.FilterRequest;
    s.FilterShowNew = state.FilterShowNew;
}

// Empty text is valid and means no criteria. Otherwise the text must parse as JSON with an object
// at the top: "{}" passes, while "[1]" and an SQL statement do not. The names inside the object
// are not checked.
bool isFilterCriteriaText(const QString& text) {
    if (text.isEmpty())
        return true;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && doc.isObject();
}

} // namespace core
