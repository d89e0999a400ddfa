/*
 * Builds an invented sports school from a seed, so that a test can ask for the same one again.
 * Maker::make fills one School step by step: the club, groups with blank athletes, events, then
 * athletes, results, payments, elements and the diary. The later steps look up what the earlier
 * ones left there by index. The steps share one Random, so a draw added, dropped or moved changes
 * what is drawn after it. Free texts pass through write, which also lists them with their place
 * and shape for the tests to look up.
 */
#include "support/GeneratedSchool.h"

#include "diary/DatedTable.h"
#include "support/RandomTexts.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace school {

using namespace Qt::StringLiterals;

const QString kLinkWord = u"ссылка"_s;

// This is the SplitMix64 generator. The state only moves by a fixed odd step, so it passes through
// all 64-bit values before it repeats; the shifts and multiplications scramble a copy of it.
std::uint64_t Random::next() {
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. With a high half of 0x80000000 and n = 10 the product shifted down is 5. An n
// of 1 gives 0 but still uses up a draw. n must not be negative.
int Random::below(int n) {
    // The high half of a draw, scaled: no division, and the same everywhere.
    return static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

// Usual is left out because it is what deal fills up with. The number of shapes here, 14, is also
// the number of texts from which deal guarantees each shape once.
const std::vector<Text>& everyShape() {
    static const std::vector<Text> shapes = {
        Text::Empty,     Text::OneCharacter, Text::Words80,    Text::Words900, Text::Words3000,
        Text::Words7000, Text::ShortLines,   Text::Tabs,       Text::Latin,    Text::LongWord,
        Text::Link,      Text::Links,        Text::LinkInWords, Text::Random};
    return shapes;
}

QString shapeName(Text shape) {
    switch (shape) {
    case Text::Empty:
        return u"empty"_s;
    case Text::OneCharacter:
        return u"one-character"_s;
    case Text::Words80:
        return u"words-80"_s;
    case Text::Words900:
        return u"words-900"_s;
    case Text::Words3000:
        return u"words-3000"_s;
    case Text::Words7000:
        return u"words-7000"_s;
    case Text::ShortLines:
        return u"short-lines"_s;
    case Text::Tabs:
        return u"tabs"_s;
    case Text::Latin:
        return u"latin"_s;
    case Text::LongWord:
        return u"long-word"_s;
    case Text::Link:
        return u"link"_s;
    case Text::Links:
        return u"links"_s;
    case Text::LinkInWords:
        return u"link-in-words"_s;
    case Text::Random:
        return u"random"_s;
    case Text::Usual:
        return u"usual"_s;
    }
    return {};
}

// The least and the greatest length write can give a shape, so a change to the lists or ranges
// used there must be carried over here. The bounds of the link shapes count links written out;
// with LinksAsWords a link is one short word and the text falls below them.
std::pair<int, int> shapeLength(Text shape) {
    switch (shape) {
    case Text::Empty:
        return {0, 0};
    case Text::OneCharacter:
        return {1, 1};
    case Text::Words80:
        return {55, 80};
    case Text::Words900:
        return {870, 900};
    case Text::Words3000:
        return {2970, 3000};
    case Text::Words7000:
        return {6970, 7000};
    case Text::ShortLines:
        // At least 110 lines of 4 characters, at most 130 lines of 26, the line break included.
        return {110 * 4, 130 * 26};
    case Text::Tabs:
        return {10, 800};
    case Text::Latin:
        return {50, 400};
    case Text::LongWord:
        return {60, 260};
    case Text::Link:
        return {40, 200};
    case Text::Links:
        // Two links of 100 at the least. At the most four of 170, each with a label of up to 11
        // characters and a separator of up to 2, which makes 183 and is rounded up.
        return {2 * 100, 4 * 185};
    case Text::LinkInWords:
        return {40 + 20, 200 + 220};
    case Text::Random:
        return {1, 500};
    case Text::Usual:
        return {0, 80};
    }
    return {0, 0};
}

// A place without a case here gets an empty name, so a new Place needs its line in this switch,
// and one in usual as well.
QString placeName(Place place) {
    switch (place) {
    case Place::AthleteNote:
        return u"athlete-note"_s;
    case Place::StatementNote:
        return u"statement-note"_s;
    case Place::PaymentNote:
        return u"payment-note"_s;
    case Place::ResultNote:
        return u"result-note"_s;
    case Place::AnalysisErrors:
        return u"analysis-errors"_s;
    case Place::AnalysisReasons:
        return u"analysis-reasons"_s;
    case Place::TrainingText:
        return u"training-text"_s;
    case Place::ApparatusText:
        return u"apparatus-text"_s;
    case Place::TextPage:
        return u"text-page"_s;
    case Place::FormNote:
        return u"form-note"_s;
    case Place::ElementErrors:
        return u"element-errors"_s;
    case Place::ElementReasons:
        return u"element-reasons"_s;
    case Place::ElementRemedy:
        return u"element-remedy"_s;
    case Place::ClubNote:
        return u"club-note"_s;
    case Place::ClubSite:
        return u"club-site"_s;
    }
    return {};
}

// Links come in the order the texts were written, and one that stands in two texts is listed
// twice. Only what write kept in texts is searched, not the other fields of the school.
QStringList School::links() const {
    QStringList out;
    for (const Placed& p : texts)
        out << linksIn(p.text);
    return out;
}

// The last character class lacks the full stop, the question mark and the colon, so the match
// steps back from them at the end of a link while still taking them inside it. The comma is in
// neither class and ends a link at once.
QStringList linksIn(const QString& text) {
    // The characters of an address; a comma or a full stop after it is the
    // sentence's.
    static const QRegularExpression link(u"https://[A-Za-z0-9._~/?#=&%+:-]*[A-Za-z0-9_~/#=&%+-]"_s);
    QStringList out;
    for (auto m = link.globalMatch(text); m.hasNext();)
        out << m.next().captured();
    return out;
}

// A filled picture with a yellow block in its middle, so that scaling or cropping can be seen: at
// 200 by 80 the block starts at 50, 20 and is 100 by 40. Both sides must be positive. The painter
// is ended before saving so that the drawing is complete.
QByteArray bitmap(int width, int height, quint32 rgb) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    QPainter painter(&image);
    painter.fillRect(width / 4, height / 4, width / 2, height / 2, Qt::yellow);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The seeds are neighbours so that together they cover every group size that groups knows: 4 gives
// 1, 40 and 120, 5 gives 2, 120 and 300, and 6 gives 1, 40 and 300.
const std::vector<quint32>& ciSeeds() {
    static const std::vector<quint32> seeds = {4, 5, 6};
    return seeds;
}

namespace {

// --- what a school writes -------------------------------------------------------

const QStringList kSentences = {
    u"Пропустила две недели в октябре по болезни, догоняет группу по физической подготовке."_s,
    u"Родители просят перевести на вечерние тренировки после окончания четверти."_s,
    u"Взнос внесён переводом, чек сохранён; бухгалтерия сверила сумму."_s,
    u"Долг прошлого сезона погашен, следующая часть ожидается к двадцатому числу."_s,
    u"Отработка перекатов мяча по рукам и спине, броски с вращением и ловля без помощи рук."_s,
    u"Контроль осанки в равновесиях и поворотах, связки из трёх элементов под музыку."_s,
    u"Повторить дома растяжку и упражнения на стопы по схеме тренера."_s,
    u"Справка от врача представлена, к тренировкам допущена без ограничений."_s,
    u"На сборах в июле выполнила норматив кандидата в мастера спорта."_s,
    u"Выступала за сборную области, заняла третье место в многоборье."_s,
    u"Нужна новая форма для выступлений и чехол для предметов."_s,
    u"Тренер отмечает рост прыжковой выносливости и стабильность в равновесиях."_s,
    u"Переведена из группы начальной подготовки по результатам контрольных нормативов."_s,
    u"Пропуски по уважительной причине, семья предупредила заранее."_s,
    u"Отработка бросков через бедро, страховка при падении назад и на бок."_s,
    u"Сгонка веса перед турниром под контролем врача, питание по плану."_s,
    u"Хореография: партер, экзерсис у станка, прыжки с продвижением, вращения на полупальцах."_s,
    u"Оплата за сентябрь и октябрь внесена одной суммой, квитанция у тренера."_s,
};

// The sentences need blanks in them, since prose shortens a text only at a blank.
const QStringList kLatinSentences = {
    u"Warm-up 15 min, stretching, jumps and leaps; ball throws with rotation, catches without hands."_s,
    u"Payment by bank transfer, the receipt was sent to the coach by e-mail."_s,
    u"Training camp in July: flights booked, hotel paid in advance, medical insurance pending."_s,
    u"Balance and pivots under control, the routine needs more amplitude in the leaps."_s,
    u"Judges noted a loss of the apparatus in the second half of the routine."_s,
};

// A school's usual words at each kind of place.
const QStringList kUsualNotes = {u"Аллергия на цитрусовые"_s,           u"Левша"_s,
                                 u"Сестра занимается в группе УТГ-2"_s, u"Справка до 31.05.2027"_s,
                                 u"Многодетная семья, льгота 50 %"_s,   u"Переведена из ДЮСШ № 3"_s};
const QStringList kUsualPayments = {u"Оплата наличными через кассу, квитанция № 125"_s, u"Перевод на карту"_s,
                                    u"Льгота 50 %"_s, u"Оплачено за два месяца"_s,
                                    u"Возврат за пропуски по болезни"_s};
const QStringList kUsualErrors = {u"Потеря предмета"_s, u"Выход за пределы площадки"_s, u"Сгибание колена"_s,
                                  u"Неточная ловля"_s, u"Сбой ритма"_s};
const QStringList kUsualReasons = {u"Недостаточная концентрация"_s, u"Недостаточная растяжка"_s,
                                   u"Усталость после сборов"_s, u"Волнение"_s};
const QStringList kUsualRemedies = {u"Упражнения на гибкость"_s, u"Повторить связку у станка"_s,
                                    u"Работа с психологом"_s};
const QStringList kUsualDiary = {u"Отработка перекатов мяча по рукам и спине."_s,
                                 u"Контроль осанки в равновесиях."_s, u"ОФП: бег, прыжки, растяжка"_s,
                                 u"Связка из трёх элементов под музыку"_s, u"Выполнено"_s};
const QStringList kUsualForm = {u"Контроль 28.12.2026"_s, u"После болезни"_s, u"Сборы"_s, u"Норма"_s};
const QStringList kUsualClub = {u"Создана 28.12.1996"_s, u"Лицензия № 125 от 01.09.2016"_s,
                                u"Член федерации с 2001 года"_s};

// Each entry must be a single QChar, as shapeLength promises exactly 1; the "…" is one character,
// not three.
const QStringList kOneCharacters = {u"-"_s, u"+"_s, u"1"_s, u"Н"_s, u"…"_s};

// "%1" takes the number of the line. An entry must have at least 4 characters, and at most 25 with
// a three-digit number in it, to stay within the bounds in shapeLength.
const QStringList kShortLines = {u"Взнос %1: 500.00"_s, u"Разминка %1 мин"_s, u"Бег %1 км"_s, u"Растяжка"_s,
                                 u"Прыжки %1×20"_s,     u"Шпагат"_s,          u"Мост"_s,      u"Кувырки"_s,
                                 u"Отжимания %1"_s,     u"Чек %1"_s};

// A label and a value are joined by a tab. The longest pair has 9 + 1 + 9 = 19 characters, so a
// line of five pairs has 99 and eight lines with their breaks have 799, just under the 800 of
// shapeLength. A longer label or value breaks that bound.
const QStringList kTabFields = {u"Разминка:"_s, u"Бег:"_s,    u"Растяжка:"_s,
                                u"Прыжки:"_s,   u"Броски:"_s, u"Итого:"_s};
const QStringList kTabValues = {u"15 мин"_s, u"10 мин"_s, u"3×20"_s, u"500.00"_s, u"выполнено"_s};

// longWord joins one start, as many parts as it takes to reach 38 letters, and one ending.
const QStringList kWordStarts = {u"Гипер"_s, u"Сверх"_s, u"Ультра"_s, u"Много"_s, u"Полу"_s};
const QStringList kWordParts = {u"экстензионно"_s,  u"сгибательно"_s,     u"координационно"_s,
                                u"вращательно"_s,   u"прыжково"_s,        u"равновесно"_s,
                                u"акробатическо"_s, u"хореографическо"_s, u"скоростно"_s,
                                u"силово"_s,        u"разгибательно"_s,   u"растягивающе"_s};
// The parts end in a vowel: "…силовой", "…силовое", "…силового".
const QStringList kWordEnds = {u"й"_s, u"е"_s, u"го"_s};

const QStringList kHosts = {u"disk.example.org"_s, u"cloud.sport-school.example.ru"_s,
                            u"drive.velkora.example.com"_s, u"video.example.net"_s,
                            u"docs.federation-gymnastics.example.org"_s};
// Used for links under 70 characters, where a long host would leave too little for the path.
const QStringList kShortHosts = {u"ex.org"_s, u"d.ex.ru"_s, u"v.ex.net"_s};
// Each with "-" and "_" within its first six characters, which even the
// shortest link keeps.
const QStringList kFirstSegments = {u"d-2026_a"_s, u"v-11_video"_s, u"p-12_2026"_s, u"s-07_sbor"_s};
const QStringList kSegments = {u"documents"_s,
                               u"Oplata_dekabr_2026_kvitanciya_125.pdf"_s,
                               u"protokol-sorevnovaniy"_s,
                               u"video.mp4"_s,
                               u"2026-11-24"_s,
                               u"AbCdEfGhIjKlMnOpQrStUvWxYz0123456789"_s,
                               u"s"_s,
                               u"share"_s,
                               u"folders"_s,
                               u"training_plan.v2.docx"_s};
// The empty label lets a link without a label stand among labelled ones.
const QStringList kLinkLabels = {u"Видео: "_s, u"Протокол: "_s, u"Квитанция: "_s, u"Фото: "_s, QString()};

// --- names ----------------------------------------------------------------

const QStringList kSurnames = {
    u"Абрамова"_s,   u"Белоусова"_s, u"Васильева"_s,  u"Григорьева"_s, u"Давыдова"_s,   u"Ефимова"_s,
    u"Жукова"_s,     u"Захарова"_s,  u"Игнатьева"_s,  u"Калинина"_s,   u"Лебедева"_s,   u"Мартыненко"_s,
    u"Никифорова"_s, u"Осипова"_s,   u"Панкратова"_s, u"Родионова"_s,  u"Тимофеева"_s,  u"Филатова"_s,
    u"Харитонова"_s, u"Цветкова"_s,  u"Чернышёва"_s,  u"Щербакова"_s,  u"Яковлева"_s,   u"Ким"_s,
    u"Ли"_s,         u"Агафонова"_s, u"Богданова"_s,  u"Гончарова"_s,  u"Дементьева"_s, u"Ермолова"_s};
// sixtyName needs at least one combination of two different names from here, a first name and a
// patronymic that comes to 60 characters, and picks from an empty list without it. 19 + 19 + 9 +
// 10 letters and 3 separators is one; check it again when a list changes.
const QStringList kLongSurnames = {
    u"Константинопольская"_s, u"Преображенская"_s, u"Милославская"_s,        u"Воскресенская"_s,
    u"Благовещенская"_s,      u"Селиверстова"_s,   u"Крестовоздвиженская"_s, u"Рождественская"_s,
    u"Архангельская"_s,       u"Богословская"_s,   u"Вознесенская"_s,        u"Переяславская"_s,
    u"Добровольская"_s,       u"Новосельцева"_s,   u"Овчинникова"_s,         u"Шереметьева"_s};
const QStringList kGiven = {u"Александра"_s, u"Евгения"_s, u"Анастасия"_s, u"Екатерина"_s, u"Виктория"_s,
                            u"Ия"_s,         u"Ольга"_s,   u"Мария"_s,     u"Елизавета"_s, u"Ксения"_s,
                            u"Ульяна"_s,     u"Дарья"_s,   u"Варвара"_s,   u"Ева"_s,       u"Полина"_s};
const QStringList kPatronymics = {
    u"Александровна"_s, u"Алексеевна"_s,    u"Анатольевна"_s,   u"Андреевна"_s,    u"Вениаминовна"_s,
    u"Святославовна"_s, u"Станиславовна"_s, u"Владиславовна"_s, u"Вячеславовна"_s, u"Константиновна"_s,
    u"Ярославовна"_s,   u"Игоревна"_s,      u"Петровна"_s,      u"Олеговна"_s,     u"Львовна"_s,
    u"Ильинична"_s,     u"Максимовна"_s,    u"Геннадьевна"_s,   u"Валентиновна"_s, u"Тимуровна"_s};
// Names a list holds as their owners give them: two letters and more (the
// first four of at most four characters).
const QStringList kShortNames = {u"Ли"_s, u"Ли Ю"_s, u"Ю Ан"_s, u"О Ми"_s, u"Ким Ир"_s, u"Пак Бо"_s};

// --- the club and its section -------------------------------------------------------

const QStringList kClubFullNames = {
    u"Муниципальное бюджетное учреждение дополнительного образования «Спортивная школа олимпийского резерва «Велкора»"_s,
    u"Муниципальное автономное учреждение дополнительного образования «Спортивная школа олимпийского резерва № 2 «Велкора-Юг» имени заслуженного тренера России"_s,
    u"СШ № 5"_s, u"Спортивный клуб «Велкора»"_s,
    u"Государственное бюджетное учреждение Нижегородской области «Центр спортивной подготовки по единоборствам и акробатике»"_s};
// Runs parallel to the full names: club draws one index for both lists, so they need the same
// length and order.
const QStringList kClubNames = {u"СШОР «Велкора»"_s, u"СШОР № 2 «Велкора-Юг»"_s, u"СШ № 5"_s,
                                u"СК «Велкора»"_s, u"ГБУ НО «ЦСП по единоборствам и акробатике»"_s};
const QStringList kCities = {u"Нижний Новгород"_s,
                             u"Санкт-Петербург"_s,
                             u"Петропавловск-Камчатский"_s,
                             u"Ростов-на-Дону"_s,
                             u"Ош"_s,
                             u"Уфа"_s,
                             u"Комсомольск-на-Амуре"_s,
                             u"Дзержинск"_s};
const QStringList kLevels = {
    u"Всероссийские"_s,
    u"Международные"_s,
    u"Городские"_s,
    u"Областные"_s,
    u"Межрегиональные"_s,
    u"Официальные физкультурные и спортивные мероприятия субъекта Российской Федерации"_s};
// groups takes a name out of its copy for each group, so no two groups share one. Forced sizes
// must therefore not ask for more groups than the eight names here.
const QStringList kGroupNames = {
    u"Старшая-2"_s,
    u"ГНП-1"_s,
    u"УТГ-3 (юниорки)"_s,
    u"Группа спортивного совершенствования второго года обучения (юниорки)"_s,
    u"Младшая"_s,
    u"СОГ"_s,
    u"Группа начальной подготовки первого года обучения, мальчики и девочки 2018-2019 г.р."_s,
    u"ГВСМ"_s};
const QStringList kBases = {
    u"Дворец спорта «Олимпийский»"_s,
    u"Плавательный бассейн спортивного комплекса «Олимпийский» на Большой Покровской"_s, u"Зал № 3"_s,
    u"ФОК «Звёздный», зал единоборств на втором этаже, вход со двора"_s, u"Школа № 125"_s};
const QStringList kGrades = {u"б/р"_s,   u"III юн"_s, u"II юн"_s, u"I юн"_s, u"III вз"_s,
                             u"II вз"_s, u"I вз"_s,   u"КМС"_s,   u"МС"_s,   u"МСМК"_s};
const QStringList kOrderKindNames = {u"Зачисление в школу"_s,
                                     u"Зачисление в группу"_s,
                                     u"Перевод"_s,
                                     u"Отчисление"_s,
                                     u"Присвоение разрядов"_s,
                                     u"Подтверждение разрядов"_s,
                                     u"Присвоение разрядов (I вз, КМС, МС)"_s,
                                     u"Подтверждение разрядов (I вз, КМС, МС)"_s};

// A sport: its section's names, kinds, types, element tables and elements.
struct Sport {
    // result compares this with "martial", where an athlete competes in one kind only, so the two
    // spellings must agree.
    QString id;
    // One of these becomes the school's section; the kinds and types are taken over whole, and
    // result draws from them.
    QStringList sections;
    QStringList kinds;
    QStringList types;
    // There may be fewer names than tables; elements then starts over and marks the repeated name.
    QStringList tables;
    QStringList elements;
};

// Built on the first call and kept, so the reference make holds stays valid. Each list of a sport
// needs at least one entry, since the steps pick from it.
const std::vector<Sport>& sports() {
    static const std::vector<Sport> all = {
        {u"rhythmic"_s,
         {u"Художественная гимнастика"_s,
          u"Художественная гимнастика, отделение спортивного совершенствования"_s},
         {u"Скакалка"_s, u"Обруч"_s, u"Мяч"_s, u"Булавы"_s, u"Лента"_s, u"Без предмета"_s},
         {u"Индивидуальная"_s, u"Групповая"_s},
         {u"Прыжки и прыжковые элементы"_s, u"Равновесия"_s, u"Повороты"_s,
          u"Элементы с предметом: броски и ловли с вращением вокруг продольной оси"_s},
         {u"Шпагат в кольцо с наклоном назад"_s, u"Перекат мяча по спине"_s, u"Бросок"_s,
          u"Переворот вперёд с захватом ноги и поворотом на 360 градусов"_s, u"Арабеск"_s}},
        {u"martial"_s,
         {u"Дзюдо"_s, u"Самбо и дзюдо, отделение единоборств"_s},
         {u"до 52 кг"_s, u"до 57 кг"_s, u"до 63 кг"_s, u"до 70 кг"_s, u"свыше 100 кг"_s,
          u"Весовая категория свыше 100 кг"_s, u"Абсолютная весовая категория"_s},
         {u"Личное первенство"_s, u"Командное первенство"_s},
         {u"Броски через бедро"_s, u"Удержания"_s,
          u"Болевые приёмы на руку и на ногу из положения лёжа и из стойки"_s},
         {u"Бросок через бедро"_s, u"Удержание сбоку"_s, u"Рычаг локтя"_s,
          u"Бросок через спину с колен с захватом руки на плечо"_s}},
        {u"ski"_s,
         {u"Лыжные гонки и биатлон"_s},
         {u"Индивидуальная гонка"_s, u"Спринт"_s, u"Гонка преследования"_s, u"Масс-старт"_s,
          u"Одиночная смешанная эстафета"_s, u"Скиатлон"_s},
         {u"Индивидуальная"_s, u"Командная"_s},
         {u"Техника"_s, u"Стрельба"_s},
         {u"Одновременный бесшажный ход"_s, u"Стрельба лёжа"_s, u"Коньковый ход"_s}},
        {u"skating"_s,
         {u"Фигурное катание на коньках"_s},
         {u"Короткая программа"_s, u"Произвольная программа"_s, u"Ритм-танец"_s, u"Произвольный танец"_s},
         {u"Индивидуальная"_s, u"Синхронное катание"_s, u"Парное катание"_s, u"Танцы на льду"_s},
         {u"Прыжки"_s, u"Вращения"_s, u"Дорожки шагов"_s},
         {u"Тройной лутц"_s, u"Двойной аксель"_s, u"Вращение в ласточке со сменой ноги и позиции"_s}},
        {u"acrobatics"_s,
         {u"Спортивная акробатика"_s,
          u"Синхронное плавание и прыжки в воду, отделение спортивного совершенствования и высшего "
          u"спортивного мастерства"_s},
         {u"Балансовое упражнение"_s, u"Темповое упражнение"_s, u"Комбинированное упражнение"_s},
         {u"Женская пара"_s, u"Мужская пара"_s, u"Смешанная пара"_s, u"Женская группа"_s},
         {u"Балансовые элементы"_s, u"Темповые элементы"_s},
         {u"Стойка на руках"_s, u"Сальто назад"_s, u"Флажок на одной руке с поворотом"_s}},
    };
    return all;
}

// The event's name as printed, and as the application declines it.
const std::vector<std::pair<QString, QString>> kEventStarts = {
    {u"Первенство"_s, u"Первенстве"_s},
    {u"Кубок"_s, u"Кубке"_s},
    {u"Чемпионат"_s, u"Чемпионате"_s},
    {u"Открытое первенство"_s, u"Открытом первенстве"_s},
    {u"Всероссийские соревнования"_s, u"Всероссийских соревнованиях"_s},
    {u"Мемориал"_s, u"Мемориале"_s}};
const QStringList kEventEnds = {
    u"города"_s,
    u"Нижегородской области"_s,
    u"Приволжского федерального округа среди девушек 2012-2013 годов рождения"_s,
    u"«Хрустальный конёк»"_s,
    u"СШОР «Велкора»"_s,
    u"памяти заслуженного тренера России Константинопольской-Преображенской Александры Вениаминовны"_s};
// A name pasted from a calendar with its place, joined by commas without a blank.
const QString kPastedEnd = u"области,г.Дзержинск,ДС«Капролактамовец»,ул.Октябрьская,д.1,14.11.2026"_s;

// Scores are kept as the text a user would type, from a lone zero to a number wide enough to
// strain a column.
const QStringList kScores = {u"0"_s,      u"5"_s,     u"9.5"_s,  u"12.350"_s,
                             u"24.250"_s, u"100.5"_s, u"7.85"_s, u"1234567.89"_s};
const QStringList kAmounts = {u"0.00"_s, u"5.00"_s, u"500.00"_s, u"12500.00"_s, u"1234567.89"_s, u"850.50"_s};

// Makes one school and is then spent, because make moves the school out. It keeps only a reference
// to the forced choices, which must outlive it.
class Maker {
public:
    // The shifted copy of the seed sets neighbouring seeds far apart, and no two seeds give the
    // same start: seed 1 starts at 0x5efd0001. The variant is left out on purpose: write and link
    // draw before they look at it, so both variants of a seed get the same choices and differ only
    // in their links.
    Maker(quint32 seed, Variant variant, const Forced& forced)
        : r(0x5eed0000ULL ^ (std::uint64_t(seed) << 20) ^ seed), m_forced(forced) {
        s.seed = seed;
        s.variant = variant;
    }

    // The order of the calls is fixed by what they read: athletes needs the groups, results needs
    // the sorted events, and diary needs the athlete chosen in results and the tables from
    // elements.
    School make(quint32 seed) {
        const Sport& sport = r.pick(sports());
        s.sport = sport.id;
        s.section = r.pick(sport.sections);
        s.kinds = sport.kinds;
        s.types = sport.types;
        club();
        groups(seed);
        events();
        athletes();
        results();
        payments();
        elements(sport);
        diary();
        // A member is not moved by a plain return; without the move the school with all its
        // pictures and texts would be copied.
        return std::move(s);
    }

private:
    // --- free texts ----------------------------------------------------------

    // The shapes of `count` texts of one place: every shape once among them
    // when there are as many texts, else a shape of its own for most, in an
    // order of the seed's; the rest what a school usually writes.
    std::vector<Text> deal(Place place, int count) {
        // A shape forced for this place wins over one forced for all places. Neither way draws
        // anything, so a forced school differs from the unforced one of the same seed in later
        // choices too.
        if (const auto at = m_forced.at.find(place); at != m_forced.at.end())
            return std::vector<Text>(static_cast<size_t>(count), at->second);
        if (m_forced.texts)
            return std::vector<Text>(static_cast<size_t>(count), *m_forced.texts);
        // A copy, because the shared list must keep its order for the next call.
        std::vector<Text> shapes = everyShape();
        r.shuffle(shapes);
        std::vector<Text> dealt(static_cast<size_t>(count), Text::Usual);
        // With 40 texts the first 14 shuffled positions take one shape each and the other 26 stay
        // Usual. The positions are shuffled too, or the special texts would all stand at the top
        // of a list.
        if (count >= static_cast<int>(shapes.size())) {
            std::vector<int> positions(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                positions[static_cast<size_t>(i)] = i;
            r.shuffle(positions);
            for (size_t k = 0; k < shapes.size(); ++k)
                dealt[static_cast<size_t>(positions[k])] = shapes[k];
        } else {
            // With fewer texts than shapes a text has its own candidate, so no special shape comes
            // twice; the draw decides whether it is used or stays Usual.
            for (int i = 0; i < count; ++i)
                if (r.chance(60))
                    dealt[static_cast<size_t>(i)] = shapes[static_cast<size_t>(i)];
        }
        return dealt;
    }

    // A text of `shape` for `place`, kept in the school's list.
    QString write(Place place, Text shape) {
        QString t;
        switch (shape) {
        case Text::Empty:
            break;
        case Text::OneCharacter:
            t = r.pick(kOneCharacters);
            break;
        case Text::Words80:
            t = prose(80);
            break;
        case Text::Words900:
            t = prose(900);
            break;
        case Text::Words3000:
            t = prose(3000);
            break;
        case Text::Words7000:
            t = prose(7000);
            break;
        case Text::ShortLines: {
            QStringList lines;
            const int n = r.between(110, 130);
            for (int i = 1; i <= n; ++i) {
                QString line = r.pick(kShortLines);
                // Calling arg on a line without "%1" would print a warning from Qt, hence the
                // test.
                if (line.contains(u"%1"_s))
                    line = line.arg(i);
                lines << line;
            }
            t = lines.join(u'\n');
            break;
        }
        case Text::Tabs: {
            QStringList lines;
            const int n = r.between(1, 8);
            for (int i = 0; i < n; ++i) {
                QStringList fields;
                const int k = r.between(2, 5);
                for (int f = 0; f < k; ++f)
                    fields << r.pick(kTabFields) + u'\t' + r.pick(kTabValues);
                lines << fields.join(u'\t');
            }
            t = lines.join(u'\n');
            break;
        }
        case Text::Latin:
            t = prose(r.between(50, 400), kLatinSentences);
            break;
        case Text::LongWord:
            t = prose(r.between(10, 60)) + u' ' + longWord() + u' ' + prose(r.between(10, 140));
            break;
        case Text::Link:
            t = link(r.between(40, 200));
            break;
        case Text::Links: {
            const int n = r.between(2, 4);
            const QString separator = r.pick(QStringList{u" "_s, u"\n"_s, u", "_s});
            // One draw decides for the whole text whether its links carry labels.
            const bool labelled = r.chance(50);
            QStringList links;
            for (int i = 0; i < n; ++i)
                links << (labelled ? r.pick(kLinkLabels) : QString()) + link(r.between(100, 170));
            t = links.join(separator);
            break;
        }
        case Text::LinkInWords:
            t = prose(r.between(30, 120)) + u' ' + link(r.between(40, 200)) + u' ' + prose(r.between(20, 80));
            break;
        case Text::Random:
            // The text is drawn in full first and its links are replaced afterwards, so the
            // generator stands at the same point in both variants.
            t = randomtext::text(r);
            if (s.variant == Variant::LinksAsWords)
                for (const QString& l : linksIn(t))
                    t.replace(l, kLinkWord);
            break;
        case Text::Usual:
            t = usual(place);
            break;
        }
        // Empty texts are listed too, so the list has one entry for each call, in the order of the
        // calls.
        s.texts.push_back({place, shape, t});
        return t;
    }

    // Sentences to at most `length` characters, ended at a blank: no fewer
    // than `length` less a word.
    QString prose(int length, const QStringList& sentences = kSentences) {
        QString t;
        while (t.size() < length) {
            // Line breaks come only into texts of 900 characters or more. Shorter ones do not make
            // this draw, so moving the limit changes the data that follows.
            if (!t.isEmpty())
                t += length >= 900 && r.chance(10) ? u'\n' : u' ';
            t += r.pick(sentences);
        }
        if (t.size() > length) {
            // Starting one short of the length leaves room for the full stop: for 80, at most 79
            // characters and the stop. If the first word alone fills the length, no blank is
            // found, cut falls to 0 and the text is a lone full stop.
            qsizetype cut = length - 1;
            while (cut > 0 && !t[cut].isSpace())
                --cut;
            t.truncate(cut);
            // Takes off a separator left at the cut, so that the text does not end in ",.".
            while (!t.isEmpty() && (t.back() == u',' || t.back() == u';' || t.back() == u':'))
                t.chop(1);
            t += u'.';
        }
        return t;
    }

    // A word of 40 to 60 letters, as a coach coins one.
    QString longWord() {
        // Another round is needed when the word has 39 letters, a stem of 38 with a one-letter
        // ending. The upper limit holds by itself with these parts: at most 37 letters before the
        // last part, 15 in it and 2 in the ending make 54.
        for (;;) {
            QString w = r.pick(kWordStarts);
            while (w.size() < 38)
                w += r.pick(kWordParts);
            w += r.pick(kWordEnds);
            if (w.size() >= 40 && w.size() <= 60)
                return w;
        }
    }

    // A link of `length` characters with "/", "?", "=", "&", "-", "_" and
    // "." in it; a short word in the variant, drawn the same.
    QString link(int length) {
        // The limit of 70 goes with the host lists: below it only a short host leaves the path
        // enough characters.
        const QString host = length < 70 ? r.pick(kShortHosts) : r.pick(kHosts);
        const QString head = u"https://"_s + host + u'/';
        const QString tail = u"?id=%1&dl=%2"_s.arg(r.between(100, 99999)).arg(r.between(0, 1));
        // What the path may take so that the whole comes to the length asked for. For 40
        // characters, with a start of 17 and a query of 14, that is 9, and the first segment's "-"
        // and "_" survive.
        const qsizetype middle = length - head.size() - tail.size();
        QString path = r.pick(kFirstSegments);
        while (path.size() < middle)
            path += u'/' + r.pick(kSegments);
        // The path is overfilled and then cut to size, at least one character of it, so that
        // back() has something to look at.
        path.truncate(std::max<qsizetype>(middle, 1));
        // A cut can fall on "/", "-", "_" or a full stop. Replacing that character instead of
        // dropping it keeps the length.
        if (!path.back().isLetterOrNumber())
            path.back() = u'x';
        const QString made = head + path + tail;
        // The word is chosen only here, after the draws, which keeps the two variants in step.
        return s.variant == Variant::LinksAsWords ? kLinkWord : made;
    }

    // Places that hold the same kind of remark share a list. Many may also stay empty, as people
    // leave such fields blank; the remedy, the club's note and its site do not.
    QString usual(Place place) {
        switch (place) {
        case Place::AthleteNote:
            return r.chance(40) ? QString() : r.pick(kUsualNotes);
        case Place::StatementNote:
        case Place::PaymentNote:
            return r.chance(30) ? QString() : r.pick(kUsualPayments);
        case Place::ResultNote:
        case Place::AnalysisErrors:
        case Place::ElementErrors:
            return r.chance(20) ? QString() : r.pick(kUsualErrors);
        case Place::AnalysisReasons:
        case Place::ElementReasons:
            return r.chance(20) ? QString() : r.pick(kUsualReasons);
        case Place::ElementRemedy:
            return r.pick(kUsualRemedies);
        case Place::TrainingText:
        case Place::ApparatusText:
        case Place::TextPage:
            return r.chance(15) ? QString() : r.pick(kUsualDiary);
        case Place::FormNote:
            return r.chance(40) ? QString() : r.pick(kUsualForm);
        case Place::ClubNote:
            return r.pick(kUsualClub);
        case Place::ClubSite:
            return link(r.between(40, 90));
        }
        return {};
    }

    // The free texts of one place, dealt their shapes.
    std::vector<QString> texts(Place place, int count) {
        // The whole place is dealt at once, because deal can spread the shapes only if it knows
        // the count. Calling this once for each text would lose the promise that each shape
        // appears.
        std::vector<QString> out;
        for (const Text shape : deal(place, count))
            out.push_back(write(place, shape));
        return out;
    }

    // --- names ---------------------------------------------------------------

    QString plainName() { return r.pick(kSurnames) + u' ' + r.pick(kGiven) + u' ' + r.pick(kPatronymics); }
    QString hyphenatedName() {
        for (;;) {
            const QString first = r.pick(kLongSurnames);
            const QString second = r.chance(50) ? r.pick(kLongSurnames) : r.pick(kSurnames);
            // A surname joined to itself is drawn again, since both parts may come from the same
            // list.
            if (first == second)
                continue;
            const QString name = first + u'-' + second + u' ' + r.pick(kGiven) + u' ' + r.pick(kPatronymics);
            // Longer names are thrown away, so 60 characters is the limit here as it is in
            // sixtyName.
            if (name.size() <= 60)
                return name;
        }
    }
    // A double surname, a first name and a patronymic of 60 characters in all.
    QString sixtyName() {
        struct Parts {
            int first, second, given, patronymic;
        };
        // All combinations are tried and one of the fitting ones is picked, instead of drawing
        // until one fits. The 3 in the sum stands for the hyphen and two blanks. Equal surnames
        // are passed over.
        std::vector<Parts> sixty;
        const int surnames = static_cast<int>(kLongSurnames.size());
        for (int a = 0; a < surnames; ++a)
            for (int b = 0; b < surnames; ++b)
                for (int g = 0; g < kGiven.size(); ++g)
                    for (int p = 0; p < kPatronymics.size(); ++p)
                        if (a != b && kLongSurnames[a].size() + kLongSurnames[b].size() + kGiven[g].size() +
                                              kPatronymics[p].size() + 3 ==
                                          60)
                            sixty.push_back({a, b, g, p});
        const Parts& n = r.pick(sixty);
        return kLongSurnames[n.first] + u'-' + kLongSurnames[n.second] + u' ' + kGiven[n.given] + u' ' +
               kPatronymics[n.patronymic];
    }
    // A coach: one name, or two.
    QString coach() {
        // Of the ten values, 0 and 1 give a name of 60 characters, 2 and 3 two coaches, 4 and 5 a
        // double surname, and the rest a plain name.
        const int k = r.below(10);
        if (k < 2)
            return sixtyName();
        // The second coach is given by surname and first name; the section drops the patronymic.
        if (k < 4)
            return hyphenatedName() + u", "_s + plainName().section(u' ', 0, 1);
        return k < 6 ? hyphenatedName() : plainName();
    }
    QString date(const QDate& day) const { return day.toString(u"dd.MM.yyyy"_s); }
    // The last day possible is from plus days - 1, since below leaves out its bound.
    QDate day(const QDate& from, int days) { return from.addDays(r.below(days)); }
    // Returned as text because leading zeros count: three digits may be "007".
    QString digits(int n) {
        QString out;
        for (int i = 0; i < n; ++i)
            out += QChar(u'0' + r.below(10));
        return out;
    }
    QByteArray picture(int minWidth, int maxWidth, int minHeight, int maxHeight) {
        // The mask holds each colour channel to 127 at most, so the ground stays dark and the
        // yellow block stands out from it.
        return bitmap(r.between(minWidth, maxWidth), r.between(minHeight, maxHeight),
                      static_cast<quint32>(r.next() & 0x7f7f7f));
    }

    // --- the school ---------------------------------------------------------------

    void club() {
        Club& c = s.club;
        // One draw for both names, so the short name belongs to the full one.
        const int k = r.below(static_cast<int>(kClubFullNames.size()));
        c.fullName = kClubFullNames[k];
        c.name = kClubNames[k];
        c.city = r.pick(kCities);
        c.legalAddress = u"603005, г. %1, ул. Большая Покровская, д. %2"_s.arg(c.city).arg(r.between(1, 125));
        c.address =
            r.chance(50)
                ? c.legalAddress
                : u"603005, г. %1, пр-т Гагарина, д. %2, корп. 3, спортивный комплекс"_s.arg(c.city).arg(
                      r.between(1, 300));
        c.phone = u"+7 (831) %1-%2-%3"_s.arg(digits(3), digits(2), digits(2));
        c.mail = r.pick(QStringList{u"sport.school.velkora@example.org"_s, u"sh5@example.ru"_s});
        // The site is written as a link directly, not through texts, so it stays a link even when
        // other shapes are forced.
        c.site = write(Place::ClubSite, Text::Link);
        c.note = texts(Place::ClubNote, 1).front();
        c.director = r.chance(30) ? sixtyName() : r.chance(50) ? hyphenatedName() : plainName();
        // Now and then the logo is a tall, narrow picture, which has to be fitted by its height
        // and not its width.
        c.logo = r.chance(20) ? picture(300, 400, 900, 1200) : picture(120, 800, 90, 600);
        c.letterhead = picture(700, 2000, 120, 300);
        c.letterheadOnOrders = r.chance(50);
    }

    void groups(quint32 seed) {
        // Forced sizes are taken as they are and in the order given; only the sizes chosen here
        // are shuffled.
        std::vector<int> sizes = m_forced.groups;
        if (sizes.empty()) {
            // Three of them, the seeds side by side holding each.
            const std::vector<int> all = {1, 2, 40, 120, 300};
            // The seed leaves out two sizes that lie two places apart. Seed 7 drops index 2 and,
            // from 9 % 5, index 4, which leaves 1, 2 and 120.
            for (size_t i = 0; i < all.size(); ++i)
                if (i != seed % all.size() && i != (seed + 2) % all.size())
                    sizes.push_back(all[i]);
            r.shuffle(sizes);
        }
        QStringList names = kGroupNames;
        for (const int size : sizes) {
            Group g;
            g.name = names.takeAt(r.below(static_cast<int>(names.size())));
            g.coach = coach();
            g.base = r.pick(kBases);
            g.orderKind = r.pick(std::vector<int>{0, 1, 2, 4, 5});
            // Athletes are held by index, not by pointer, because the resize below may move them
            // in memory. After groups of 1 and 40, the next one starts at 41.
            for (int i = 0; i < size; ++i)
                g.athletes.push_back(static_cast<int>(s.athletes.size()) + i);
            s.athletes.resize(s.athletes.size() + static_cast<size_t>(size));
            // The group is added to the list only after this loop, so the present size is the
            // index it will get.
            for (int i : g.athletes)
                s.athletes[static_cast<size_t>(i)].group = static_cast<int>(s.groups.size());
            s.groups.push_back(g);
        }
    }

    void events() {
        const std::vector<int> counts = {1, 4, 15, 40};
        // The pick is an argument and runs even when the number is forced. Forcing it therefore
        // uses the same draw and leaves the later choices in step.
        m_analysed = m_forced.analysed.value_or(r.pick(counts));
        // At least eight events, and two more than the diary's athlete takes part in: 1 gives 8
        // and 40 gives 42. results relies on this when it shortens its list of events.
        const int n = std::max(8, m_analysed + 2);
        for (int i = 0; i < n; ++i) {
            Event e;
            const auto& [start, declined] = r.pick(kEventStarts);
            // The same ending goes into both forms of the name, since only its beginning is
            // declined.
            const QString end = r.chance(8) ? kPastedEnd : r.pick(kEventEnds);
            e.name = start + u' ' + end;
            e.declined = declined + u' ' + end;
            e.city = r.pick(kCities);
            e.level = r.pick(kLevels);
            // Starts fall between 1 September 2026 and 28 May 2027. With up to three more days an
            // event ends by 31 May, the last day of the diary's period.
            e.from = day(QDate(2026, 9, 1), 270);
            e.to = e.from.addDays(r.chance(40) ? 0 : r.between(1, 3));
            s.events.push_back(e);
        }
        // After this the order of the indexes is the order of the dates, which results uses when
        // it sorts plain indexes. Sorting later would make the stored indexes point to other
        // events.
        std::sort(s.events.begin(), s.events.end(),
                  [](const Event& a, const Event& b) { return a.from < b.from; });
    }

    void athletes() {
        const int n = static_cast<int>(s.athletes.size());
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            order[static_cast<size_t>(i)] = i;
        // The two special names go to the first athletes of this shuffled order, so they can turn
        // up in any group and row.
        r.shuffle(order);
        std::set<QString> taken;
        for (int k = 0; k < n; ++k) {
            Athlete& a = s.athletes[static_cast<size_t>(order[static_cast<size_t>(k)])];
            // One name of 60 characters and one of a few letters in every school.
            QString name = k == 0 ? sixtyName() : k == 1 ? kShortNames[r.below(4)] : QString();
            // No name is given twice in a school, so a test can find an athlete by name. A name
            // already taken is drawn again.
            while (name.isEmpty() || taken.count(name)) {
                const int kind = r.below(100);
                name = kind < 3 ? r.pick(kShortNames) : kind < 20 ? hyphenatedName() : plainName();
            }
            taken.insert(name);
            a.name = name;
        }
        for (const Group& g : s.groups) {
            // Dealt for each group and not for the whole school, so a list of 14 athletes or more
            // shows each shape of note by itself.
            const std::vector<QString> notes = texts(Place::AthleteNote, static_cast<int>(g.athletes.size()));
            for (size_t i = 0; i < g.athletes.size(); ++i) {
                Athlete& a = s.athletes[static_cast<size_t>(g.athletes[i])];
                a.note = notes[i];
                // 14 times 365 days from 2006 on, which reaches to 28 December 2019.
                a.birth = day(QDate(2006, 1, 1), 365 * 14);
                a.grade = r.pick(kGrades);
                a.gradeUntil = day(QDate(2027, 1, 1), 700);
                a.address =
                    u"%1, г. %2, ул. Большая Покровская, д. %3, кв. %4"_s.arg(digits(6), r.pick(kCities))
                        .arg(r.between(1, 300))
                        .arg(r.between(1, 999));
                a.phone = u"+7 (9%1) %2-%3-%4"_s.arg(digits(2), digits(3), digits(2), digits(2));
                a.mail = r.chance(50)
                             ? u"athlete%1@example.org"_s.arg(digits(3))
                             : u"konstantinopolskaya.preobrazhenskaya.%1@example.org"_s.arg(digits(2));
                a.parents = r.chance(30) ? plainName() + u", "_s + plainName() : plainName();
                a.birthPlace = u"г. "_s + r.pick(kCities);
                // Issued 20 days after the birth, so the birth date must be set before this line.
                a.birthCertificate = u"II-ТН № %1, выдано отделом ЗАГС Нижегородского района %2"_s.arg(
                    digits(6), date(a.birth.addDays(20)));
                a.passport = r.chance(50) ? QString() : u"22 27 %1, выдан ГУ МВД России"_s.arg(digits(6));
                a.school = r.pick(QStringList{
                    u"Школа № 125"_s, u"МБОУ «Школа № 125 с углублённым изучением отдельных предметов»"_s});
                a.previous = r.chance(70) ? QString() : u"ДЮСШ № 3 Нижегородского района"_s;
                a.since = QString::number(r.between(2012, 2025));
                a.policy = u"%1 %2 %3 %4"_s.arg(digits(4), digits(4), digits(4), digits(4));
                a.certificate = digits(r.between(1, 6));
                a.certificateUntil = day(QDate(2026, 6, 1), 500);
                a.insurance = u"СТ-2026-%1"_s.arg(digits(6));
                a.insuranceUntil = day(QDate(2026, 6, 1), 500);
                a.contract = u"%1/2026"_s.arg(r.between(1, 999));
                a.caseNumber = QString::number(r.between(1, 9999));
                a.orderIn = u"№ %1-к от %2"_s.arg(r.between(1, 400)).arg(date(day(QDate(2020, 1, 1), 2500)));
                // Kind 0 is given to each athlete and names the present group and coach. The
                // orders of kinds 2 and 4 are added by chance after it, so the first order in the
                // list is of kind 0.
                Order in{0,
                         u"%1-к"_s.arg(r.between(1, 400)),
                         day(QDate(2024, 1, 1), 900),
                         {},
                         g.name,
                         {},
                         g.coach,
                         {},
                         day(QDate(2024, 1, 1), 900)};
                a.orders.push_back(in);
                if (r.chance(30))
                    a.orders.push_back({2,
                                        u"%1-п"_s.arg(r.between(1, 400)),
                                        day(QDate(2025, 1, 1), 600),
                                        r.pick(kGroupNames),
                                        g.name,
                                        coach(),
                                        g.coach,
                                        {},
                                        day(QDate(2025, 1, 1), 600)});
                // This order carries the athlete's grade, which has to be drawn before it.
                if (r.chance(40))
                    a.orders.push_back({4,
                                        u"%1-р"_s.arg(r.between(1, 400)),
                                        day(QDate(2025, 1, 1), 600),
                                        {},
                                        {},
                                        {},
                                        {},
                                        a.grade,
                                        day(QDate(2025, 1, 1), 600)});
            }
        }
    }

    Result result(int event) {
        Result res;
        res.event = event;
        res.type = r.pick(s.types);
        res.ageGroup = r.pick(QStringList{u"2012-2013"_s, u"Юниорки"_s, u"13-14 лет"_s, QString()});
        res.subgroup = r.pick(QStringList{u"A"_s, u"B"_s, QString()});
        // A copy to take kinds out of, so that no kind appears twice in one result.
        QStringList pool = s.kinds;
        const int kinds =
            s.sport == u"martial"_s ? 1 : std::min(r.between(1, 4), static_cast<int>(pool.size()));
        for (int k = 0; k < kinds; ++k) {
            // Kinds fill the slots from the first on and the rest stay empty; results finds the
            // used slots by their not being empty.
            res.kinds[static_cast<size_t>(k)] = pool.takeAt(r.below(static_cast<int>(pool.size())));
            res.scores[static_cast<size_t>(k)] = r.pick(kScores);
        }
        res.ball = r.pick(kScores);
        res.place = QString::number(r.chance(70) ? r.between(1, 12) : r.between(13, 120));
        return res;
    }

    void results() {
        for (size_t g = 0; g < s.groups.size(); ++g) {
            Group& group = s.groups[g];
            // One event for the whole group, so that there is an event in which each of its
            // athletes has a result.
            group.event = r.below(static_cast<int>(s.events.size()));
            for (const int i : group.athletes) {
                Athlete& a = s.athletes[static_cast<size_t>(i)];
                a.results.push_back(result(group.event));
                // Up to three more results at random. They may fall on the same event again, the
                // group's included.
                for (int k = r.between(0, 3); k > 0; --k)
                    a.results.push_back(result(r.below(static_cast<int>(s.events.size()))));
            }
        }
        // The diary's athlete: in a group of its own size's choosing, with a
        // season of competitions.
        Diary& d = s.diary;
        d.athlete = r.below(static_cast<int>(s.athletes.size()));
        Athlete& a = s.athletes[static_cast<size_t>(d.athlete)];
        // Drops what the loop above gave this athlete; the season is built anew below with a fixed
        // number of events.
        a.results.clear();
        std::vector<int> events(s.events.size());
        for (size_t i = 0; i < events.size(); ++i)
            events[i] = static_cast<int>(i);
        r.shuffle(events);
        const int groupEvent = s.groups[static_cast<size_t>(a.group)].event;
        // The group's event goes to the front so that the shortening cannot lose it. The find
        // succeeds because the list holds the index of every event.
        events.erase(std::find(events.begin(), events.end(), groupEvent));
        events.insert(events.begin(), groupEvent);
        // Only ever shortens, as there are at least two more events than this. The number must be
        // at least 1, since the first result is used below as the card.
        events.resize(static_cast<size_t>(m_analysed));
        // Brings the season into date order, because events are sorted by their start.
        std::sort(events.begin(), events.end());
        for (int e : events)
            a.results.push_back(result(e));
        // Counts the filled slots first, so that the errors and reasons of the whole season are
        // dealt together and a long season shows each shape.
        int present = 0;
        for (const Result& res : a.results)
            for (const QString& kind : res.kinds)
                present += kind.isEmpty() ? 0 : 1;
        const std::vector<QString> errors = texts(Place::AnalysisErrors, present);
        const std::vector<QString> reasons = texts(Place::AnalysisReasons, present);
        // Runs through the texts in the same order of results and slots as the count above, so
        // each filled slot gets one error and one reason and none is left over.
        size_t k = 0;
        for (Result& res : a.results)
            for (size_t j = 0; j < 4; ++j)
                if (!res.kinds[j].isEmpty()) {
                    res.errors[j] = errors[k];
                    res.reasons[j] = reasons[k];
                    ++k;
                }
        // The result card's remarks.
        Result& card = a.results.front();
        // Four texts for the card's remarks, fewer than the shapes, so at most four special shapes
        // turn up here.
        const std::vector<QString> remarks = texts(Place::ResultNote, 4);
        std::copy(remarks.begin(), remarks.end(), card.remarks.begin());
        // A short period: the first competition, and those within a month of it.
        const QDate first = s.events[static_cast<size_t>(a.results.front().event)].from;
        // The first result meets its own date, so the short list is never empty. It holds at most
        // three, and they follow the dates.
        for (size_t i = 0; i < a.results.size(); ++i)
            if (s.events[static_cast<size_t>(a.results[i].event)].from <= first.addDays(31) &&
                d.shortAnalysis.size() < 3)
                d.shortAnalysis.push_back(static_cast<int>(i));
        d.from = QDate(2026, 9, 1);
        d.to = QDate(2027, 5, 31);
        d.charts = r.chance(50);
    }

    void payments() {
        // Nine months run from September to May, eighteen to February of the year after next.
        s.registerMonths = r.chance(70) ? 9 : 18;
        const int statementIndex = 3; // December, from September
        // One month less for each athlete, because the statement's month takes its note from
        // another place. For 161 athletes and 9 months that is 1288 texts.
        std::vector<QString> others =
            texts(Place::PaymentNote, static_cast<int>(s.athletes.size()) * (s.registerMonths - 1));
        size_t other = 0;
        for (const Group& g : s.groups) {
            const std::vector<QString> notes =
                texts(Place::StatementNote, static_cast<int>(g.athletes.size()));
            for (size_t i = 0; i < g.athletes.size(); ++i) {
                Athlete& a = s.athletes[static_cast<size_t>(g.athletes[i])];
                for (int m = 0; m < s.registerMonths; ++m) {
                    Payment p;
                    // Counts months from September 2026, index 8 of the year. m = 3 gives 2026 and
                    // month 12, m = 4 gives 2027 and month 1, and m = 17 gives 2028 and month 2.
                    p.year = 2026 + (8 + m) / 12;
                    p.month = (8 + m) % 12 + 1;
                    p.charged = r.pick(kAmounts);
                    // Otherwise the payment stays without a sum paid and without a date.
                    if (r.chance(85)) {
                        p.paid = r.chance(70) ? p.charged : r.pick(kAmounts);
                        // Day 28 is the last that each month has, so the date is valid in February
                        // too.
                        p.paidOn = QDate(p.year, p.month, r.between(1, 28));
                    }
                    // Drawn on its own, not worked out from the charges and payments, so tests
                    // must not expect the sums to agree.
                    p.debt = r.pick(
                        QStringList{u"0.00"_s, u"-112500.00"_s, u"+0.50"_s, u"-1234567.89"_s, u"-500.00"_s});
                    p.note = m == statementIndex ? notes[i] : others[other++];
                    a.payments.push_back(p);
                }
            }
        }
    }

    void elements(const Sport& sport) {
        const int tables = r.between(1, 5);
        for (int t = 0; t < tables; ++t) {
            ElementTable table;
            const int names = static_cast<int>(sport.tables.size());
            // A sport with three names gives its fourth table the first name again with " (2)"
            // after it.
            table.name = sport.tables[t % names] + (t >= names ? u" (2)"_s : QString());
            // At least one element for each table, which diary relies on when it draws one. The
            // second picture may be missing.
            for (int e = r.between(1, 20); e > 0; --e)
                table.elements.push_back(
                    {r.pick(sport.elements), r.pick(QStringList{u"0.1"_s, u"0.5"_s, u"1.0"_s, u"10"_s}),
                     picture(40, 200, 20, 80), r.chance(60) ? picture(80, 300, 60, 200) : QByteArray()});
            s.elements.push_back(table);
        }
    }

    void diary() {
        Diary& d = s.diary;
        Athlete& a = s.athletes[static_cast<size_t>(d.athlete)];
        // The diary's athlete has a photo in every school, from small and square-like to large and
        // tall.
        a.photo = picture(89, 1200, 97, 1600);
        d.pageTitle = r.pick(QStringList{u"Важная информация"_s, u"Заметки"_s, u"Комплексы ОФП и СФП"_s,
                                         u"Комплексы Хореографии"_s, u"Комплексы предметной подготовки"_s});
        d.page = texts(Place::TextPage, 1).front();
        const std::vector<int> counts = {1, 3, 12, 30};
        // Both diaries are filled by the same loop. The number of texts in an entry comes from the
        // program's own table definition, so a column added there is filled without a change here.
        for (const auto& [entries, place, count] :
             {std::tuple{&d.trainings, Place::TrainingText, diary::DatedTable::trainings().textCount()},
              std::tuple{&d.apparatus, Place::ApparatusText, diary::DatedTable::apparatus().textCount()}}) {
            const int n = r.pick(counts);
            const std::vector<QString> all = texts(place, n * count);
            QDate when = QDate(2026, 9, 1);
            for (int i = 0; i < n; ++i) {
                // At least one day on from the last entry, so no date comes twice. Thirty entries
                // of six days end on 28 February 2027 at the latest.
                when = when.addDays(r.between(1, 6));
                Entry e{date(when), {}};
                // Each entry takes its run from the common list: with 3 texts for each, entry 2
                // takes numbers 6, 7 and 8.
                for (int t = 0; t < count; ++t)
                    e.texts << all[static_cast<size_t>(i * count + t)];
                entries->push_back(e);
            }
        }
        d.formYear = u"2026"_s;
        const std::vector<QString> notes = texts(Place::FormNote, 12);
        for (int m = 0; m < 12; ++m) {
            // One draw for both measures, so a month has both or neither. Measured months grow
            // evenly, from 135.5 and 28.25 in the first to 141 and 31 in the twelfth.
            const bool measured = r.chance(80);
            d.form[static_cast<size_t>(m)] = {
                measured ? QString::number(135.5 + m * 0.5) : QString(),
                measured ? QString::number(28.25 + m * 0.25) : QString(),
                r.pick(QStringList{u"Выполнены"_s, u"Не выполнены"_s, QString()}),
                notes[static_cast<size_t>(m)]};
        }
        d.performedOn = date(day(QDate(2026, 9, 1), 270));
        const int performed = r.between(1, 12);
        const std::vector<QString> errors = texts(Place::ElementErrors, performed);
        const std::vector<QString> reasons = texts(Place::ElementReasons, performed);
        const std::vector<QString> remedies = texts(Place::ElementRemedy, performed);
        for (int i = 0; i < performed; ++i) {
            Performed p;
            p.table = r.below(static_cast<int>(s.elements.size()));
            // The element is drawn within the table just chosen, as tables differ in length. The
            // same element may be performed twice.
            p.element = r.below(static_cast<int>(s.elements[static_cast<size_t>(p.table)].elements.size()));
            p.errors = errors[static_cast<size_t>(i)];
            p.reasons = reasons[static_cast<size_t>(i)];
            p.remedy = remedies[static_cast<size_t>(i)];
            d.performed.push_back(p);
        }
        // A second athlete with a photo: the one whose note is longest.
        const auto noted =
            std::max_element(s.athletes.begin(), s.athletes.end(), [](const Athlete& x, const Athlete& y) {
                return x.note.size() < y.note.size();
            });
        // If the longest note belongs to the diary's athlete, the photo already there is kept and
        // no second athlete gets one. Between notes of equal length the first athlete is taken.
        if (noted->photo.isEmpty())
            noted->photo = picture(89, 600, 97, 800);
    }

    Random r;
    const Forced& m_forced;
    School s;
    // Number of events in the diary athlete's season: set in events, read in results.
    int m_analysed = 1;
};

} // namespace

// The Maker lives only for this expression, so its reference to the forced choices cannot outlast
// them.
School generate(quint32 seed, Variant variant, const Forced& forced) {
    return Maker(seed, variant, forced).make(seed);
}

} // namespace school
