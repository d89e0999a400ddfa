/*
 * Writes a sample club into a data file for the window tests, and can afterwards stretch or
 * replace the names stored in it. The books of groups, coaches, bases and the like come first,
 * then the athletes, whose returned keys tie orders, competitions, payments, diaries and
 * attendance to them. Those keys stand in the order of kAthletes, so the later steps use one index
 * for both the key and the athlete's data. Many rows refer to a group, coach or level by its text
 * rather than by a key, so the same wording has to be used throughout. The two renaming functions
 * work through one shared list of tables and fields, which keeps such repeated texts equal.
 */
#include "FilledClub.h"

#include "diary/DatedEntries.h"
#include "diary/DatedTable.h"
#include "orders/editor/SavedOrders.h"
#include "payments/PaymentMonth.h"
#include "platform/db/Database.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// The key of a section that must already be in the data file: books() only updates that row,
// finding it by the same '1' written out in its SQL.
const QString kSection = QStringLiteral("1");
// Athletes refer to these by position, while the data file stores the text itself. Reordering the
// array therefore moves athletes to other groups.
const QString kGroups[] = {QStringLiteral("Группа начальной подготовки 2-го года"),
                           QStringLiteral("Учебно-тренировочная группа 3-го года"),
                           QStringLiteral("Группа спортивного совершенствования")};
// Position 0 is also the representative named in both competitions.
const QString kCoaches[] = {QStringLiteral("Константинопольская Александра Вячеславовна"),
                            QStringLiteral("Орлова-Вишневецкая Ольга Петровна")};
const QString kBases[] = {QStringLiteral("Спорткомплекс «Юность», большой гимнастический зал"),
                          QStringLiteral("Зал № 2")};

// group and coach are positions in kGroups and kCoaches, and neither is range-checked. dob is an
// ISO date, which savedOrders() parses and competitions() cuts the year from, so its form must
// stay yyyy-MM-dd.
struct Athlete {
    const char* name;
    const char* dob;
    int group;
    int coach;
    const char* grade;
    bool active;
};
// The order matters: the first athlete alone gets the diary and the elements, and positions 0 and
// 3 get the partial payments. One entry is inactive, so that an expelled athlete is present too.
const Athlete kAthletes[] = {
    {FilledClub::kLongName, "2012-11-28", 2, 0, "КМС", true},
    {"Белова-Щербакова Дарья Андреевна", "2015-02-03", 0, 1, "б/р", true},
    {"Волкова Мария Игоревна", "2013-12-20", 1, 0, "I вз", true},
    {"Григорьева Полина Олеговна", "2013-07-07", 1, 1, "III вз", false},
    {"Ёлкина Вера Николаевна", "2016-01-30", 0, 1, "III юн", true},
    {"Жукова-Преображенская Елизавета Константиновна", "2014-10-31", 2, 0, "II вз", true},
};

// Returns a white image with an outlined ellipse as BMP bytes, ready for a picture field. The
// margins are an eighth of each side in whole pixels: 240 x 60 gives an ellipse of 180 x 45 placed
// at 30, 7.
QByteArray picture(int w, int h, const QColor& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(Qt::black, 3));
    p.drawEllipse(QRect(w / 8, h / 8, w * 3 / 4, h * 3 / 4));
    // Painting has to be finished before the image is saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Gives a freshly inserted row its key, which is its numeric id as text: id 7 gets "7". The id
// exists only after the insert, hence the second statement. The key is returned for rows that will
// refer to this one.
QString keyed(const db::Database& d, const char* table, const char* idField, const char* keyField,
              std::int64_t id) {
    const QString key = QString::number(id);
    // Placeholders can stand for values but not for table or field names, so those are put into
    // the text; they come from literals in this file.
    d.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
               .arg(QLatin1String(table), QLatin1String(keyField), QLatin1String(idField)),
           {key, static_cast<long long>(id)});
    return key;
}

void books(const db::Database& d) {
    // These two are updates, so the club row and the section row must exist beforehand; where one
    // is absent, nothing is written and no row appears.
    d.exec(
        "UPDATE CLUB SET CLUB_NAME = ?, CLUB_FULLNAME = ?, CLUB_CITY = ?",
        {"СШОР «Олимп»", "Спортивная школа олимпийского резерва «Олимп» городского округа Самара", "Самара"});
    d.exec("UPDATE SECTIONS SET SECTION_NAME = ?, SECTION_SKLON = ? WHERE SECTION_KEY = '1'",
           {"Художественная гимнастика", "художественной гимнастике"});
    int index = 0;
    // A braced list is evaluated from left to right, so index++ has already happened when the
    // coach is picked: the group at index 0 gets kCoaches[1], the next kCoaches[0], the third
    // kCoaches[1]. Moving the columns would change the coaches. An athlete's own coach comes from
    // kAthletes and may differ from the group's.
    for (const QString& g : kGroups)
        d.insert("GROUP_SET",
                 {"GROUP_SECTION", "GROUP_SET_NAME", "GROUP_SET_FULLNAME", "GROUP_SET_INDEX",
                  "GROUP_SET_SHOW", "GROUP_SET_PAY", "GROUP_SET_COACH", "GROUP_SET_BASE"},
                 {kSection, g, g, index++, 1, 2750.5, kCoaches[index % 2], kBases[0]});
    // Positions start from 0 again in each book.
    index = 0;
    for (const QString& c : kCoaches)
        d.insert("COACH_SET",
                 {"COACH_SECTION", "COACH_SET_NAME", "COACH_SET_INDEX", "COACH_SET_SHOW", "COACH_MAIL",
                  "COACH_TEL"},
                 {kSection, c, index++, 1, "konstantinopolskaya.a.v@olimp-samara.example.org",
                  "+7 (846) 123-45-67"});
    index = 0;
    for (const QString& b : kBases)
        d.insert("BASE_SET", {"BASE_SET_NAME", "BASE_SET_INDEX", "BASE_SET_ADDR"},
                 {b, index++, "г. Самара, ул. Молодогвардейская, д. 217"});
    // competitions() repeats the first two of these by their text, so a change of wording has to
    // be made there as well.
    for (const char* level : {"Республиканские", "Всероссийские", "Международные"})
        d.insert("LEVEL_SET", {"LEVEL_NAME"}, {level});
    // All but the first are named again as the four apparatus of each competition result.
    for (const char* vid : {"Без предмета", "Обруч", "Мяч", "Булавы", "Лента"})
        d.insert("VID_SET", {"VID_SECTION", "VID_NAME"}, {kSection, vid});
    for (const char* type : {"Индивидуальная программа", "Групповые упражнения (художественная гимнастика)"})
        d.insert("TYPE_SET", {"TYPE_SECTION", "TYPE_NAME", "TYPE_FULLNAME"}, {kSection, type, type});
}

// Inserts the athletes with their orders and returns their keys in the order of kAthletes. The
// other steps rely on that order when they take keys[i] and kAthletes[i] for the same person.
QStringList athletes(const db::Database& d) {
    QStringList keys;
    for (const Athlete& a : kAthletes) {
        // Dates in GIRLS are written as yyyy-MM-dd, while those in ORDERS below are written as
        // dd.MM.yyyy. The last field is filled only where the grade is КМС, which holds for the
        // first athlete.
        const auto id = d.insert(
            "GIRLS",
            {"GIRL_SECTION", "GIRL_NAME", "GIRL_DOB", "GIRL_GROUP", "GIRL_COACH", "GIRL_BASE", "GIRL_GRADE",
             "GIRL_GDADE_DATE", "GIRL_EXIST", "GIRL_ADDRESS", "GIRL_TEL1", "GIRL_MAIL", "GIRL_PARNAME",
             "GIRL_SPRAVKA_N", "GIRL_SPRAVKA_DATE", "GIRL_STRAH_N", "GIRL_STRAH_DATE", "GIRL_IN", "GIRL_KMS"},
            {kSection, a.name, a.dob, kGroups[a.group], kCoaches[a.coach], kBases[0], a.grade, "2026-12-31",
             a.active ? 1 : 0, "г. Самара, Московское шоссе, д. 115, корп. 3, кв. 118", "+7 (927) 765-43-21",
             "alexandra.konstantinopolskaya@example.org", "Абрамова Елена Викторовна", "1187/25",
             "2026-09-01", "СТ-0045-2025", "2026-08-31", "№ 15-к от 01.09.2023",
             QString::fromUtf8(a.grade) == QStringLiteral("КМС") ? "№ 48 от 30.04.2024" : ""});
        // The key must be made before the orders, which name their athlete through keys.back().
        keys << keyed(d, "GIRLS", "ID", "GIRL_KEY", id);
        // Enrolled on 1 September 2023; the inactive one expelled on 31 May 2025.
        d.insert("ORDERS",
                 {"ORDER_NUMBER", "ORDER_DATE", "ORDER_TYPE", "ORDER_TYPE_IND", "ORDER_GROUP_TO",
                  "ORDER_COACH_TO", "ORDER_FROM_DATE", "ORDER_SECTION", "ORDER_PARENT"},
                 {"15-к", "01.09.2023", "Зачисление в школу", 0, kGroups[a.group], kCoaches[a.coach],
                  "01.09.2023", kSection, keys.back()});
        // The inactive athlete gets this second order, so the order history agrees with the
        // GIRL_EXIST of 0 written above.
        if (!a.active)
            d.insert("ORDERS",
                     {"ORDER_NUMBER", "ORDER_DATE", "ORDER_TYPE", "ORDER_TYPE_IND", "ORDER_FROM_DATE",
                      "ORDER_SECTION", "ORDER_PARENT"},
                     {"57-к", "31.05.2025", "Отчисление", 3, "31.05.2025", kSection, keys.back()});
    }
    return keys;
}

// Saves three orders through SavedOrders, each with one paragraph and a row per athlete: seven
// rows with the present six athletes. The number, date and kind vary; the subject, basis and
// signature are shared.
void savedOrders(const db::Database& d, const QStringList& keys) {
    orders::SavedOrders saved(d);
    struct Order {
        const char* number;
        QDate date;
        int kind;
        const char* kindName;
        bool executed;
        const char* path;
    };
    // The executed order has a long document path and the other two have none, so both states are
    // there to be shown.
    const Order list[] = {
        {"125-к/2025", QDate(2025, 9, 1), 0, "Зачисление в школу", true,
         "/home/administrator/Документы/Приказы 2025/Приказ № 125-к от 01.09.2025.docx"},
        {"131-к/2025", QDate(2025, 10, 15), 6, "Присвоение разрядов (I вз, КМС, МС)", false, ""},
        {"140-к/2025", QDate(2025, 12, 1), 2, "Перевод", false, ""},
    };
    for (const Order& o : list) {
        orders::SavedOrderHeader h;
        h.number = QString::fromUtf8(o.number);
        h.date = o.date;
        h.kind = o.kind;
        h.kindName = QString::fromUtf8(o.kindName);
        h.subject = QStringLiteral("О зачислении в школу");
        h.basis = QStringLiteral("Заявления родителей (законных представителей)");
        h.signPosition = QStringLiteral("Директор");
        h.signName = QStringLiteral("И. В. Преображенский");
        std::vector<core::SavedOrderRow> rows;
        core::SavedOrderRow paragraph;
        paragraph.text =
            QStringLiteral("Зачислить в школу на отделение по художественной гимнастике с %1 "
                           "в Группу спортивного совершенствования к тренеру Константинопольской "
                           "Александре Вячеславовне следующих спортсменов:")
                .arg(o.date.toString(QStringLiteral("dd.MM.yyyy")));
        // The letter T stands where athlete rows carry their running number, which tells the
        // paragraph apart from them.
        paragraph.column(1) = QStringLiteral("T");
        rows.push_back(paragraph);
        for (int i = 0; i < keys.size(); ++i) {
            core::SavedOrderRow row;
            // The names hold Cyrillic letters and need fromUtf8; fromLatin1 would turn each of
            // their bytes into a separate character. It is enough for the dates below, which are
            // plain digits and hyphens.
            row.text = QString::fromUtf8(kAthletes[i].name);
            row.column(1) = QString::number(i + 1);
            row.column(2) = keys[i];
            // Turns the ISO date into the form used in orders: 2012-11-28 becomes 28.11.2012.
            row.column(4) = QDate::fromString(QString::fromLatin1(kAthletes[i].dob), Qt::ISODate)
                                .toString(QStringLiteral("dd.MM.yyyy"));
            row.column(13) = o.date.toString(QStringLiteral("dd.MM.yyyy"));
            rows.push_back(row);
        }
        // The key is taken from the header that saveNew returns, since h was never given one. The
        // executed flag and the path are not set in h either, so they are written by the UPDATE
        // that follows.
        const orders::SavedOrderHeader stored = saved.saveNew(h, rows, kSection);
        d.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_TRANSACT = ?, ORDER_SAVEDH_PATH = ? WHERE "
               "ORDER_SAVEDH_KEY = ?",
               {o.executed ? 1 : 0, o.path, stored.key});
    }
}

// Writes two competitions and enters every athlete in both. Each participant row repeats the name,
// city, level and dates of its competition, besides pointing to it by key.
void competitions(const db::Database& d, const QStringList& keys) {
    struct Competition {
        const char* name;
        const char* city;
        const char* level;
        const char* from;
        const char* to;
    };
    const Competition list[] = {
        {"Первенство Приволжского федерального округа по художественной гимнастике", "Нижний Новгород",
         "Всероссийские", "2025-11-27", "2025-11-30"},
        {"Открытый турнир «Жемчужина Поволжья»", "Самара", "Республиканские", "2025-10-18", "2025-10-19"},
    };
    for (const Competition& c : list) {
        const auto id = d.insert("EVENTS_HEADER",
                                 {"EVENTS_H_SECTION", "EVENTS_H_NAME", "EVENTS_H_CITY", "EVENTS_H_LEVEL",
                                  "EVENTS_H_DATE_FROM", "EVENTS_H_DATE_TO", "EVENTS_H_REP_1",
                                  "EVENTS_H_REP_STAT_1", "EVENTS_H_REP_TEL_1", "EVENTS_H_DOCTOR"},
                                 {kSection, c.name, c.city, c.level, c.from, c.to, kCoaches[0],
                                  "Старший тренер", "+7 (927) 765-43-21", "Преображенская Мария Ивановна"});
        // Needed before the loop, as every participant row stores this key in EVENT_HEADER.
        const QString header = keyed(d, "EVENTS_HEADER", "EVENTS_H_ID", "EVENTS_H_KEY", id);
        for (int i = 0; i < keys.size(); ++i) {
            // The four scores are the same for everyone and add up to the total: 18.350 + 17.925 +
            // 16.800 + 18.125 = 71.200. They are stored as text, which keeps the closing zeros.
            // The place is the athlete's position plus one, and the age group is the year cut from
            // the birth date, such as 2012.
            const auto e =
                d.insert("EVENTS", {"EVENT_NAME",      "EVENT_CITY",    "EVENT_LEVEL",   "EVENT_DATE",
                                    "EVENT_TO",        "EVENT_HEADER",  "EVENT_SECTION", "EVENT_PARENT",
                                    "EVENT_V1",        "EVENT_V2",      "EVENT_V3",      "EVENT_V4",
                                    "EVENT_BALL_V1",   "EVENT_BALL_V2", "EVENT_BALL_V3", "EVENT_BALL_V4",
                                    "EVENT_BALL",      "EVENT_RES",     "EVENT_GROUP",   "EVENT_AGE_GROUP",
                                    "EVENT_SUB_GROUP", "EVENT_ERR_V1"},
                         {c.name,
                          c.city,
                          c.level,
                          c.from,
                          c.to,
                          header,
                          kSection,
                          keys[i],
                          "Обруч",
                          "Мяч",
                          "Булавы",
                          "Лента",
                          "18.350",
                          "17.925",
                          "16.800",
                          "18.125",
                          "71.200",
                          QString::number(i + 1),
                          "Индивидуальная программа",
                          QString::fromLatin1(kAthletes[i].dob).left(4),
                          "КМС",
                          "Потеря предмета"});
            keyed(d, "EVENTS", "EVENT_ID", "EVENT_KEY", e);
        }
    }
}

// Writes a payment for every athlete in each of four months, 24 rows for six athletes.
void fees(const db::Database& d, const QStringList& keys) {
    for (int month : {8, 9, 10, 11})
        for (int i = 0; i < keys.size(); ++i) {
            // QDate counts months from 1, so month 8 is paid on 25.09.2025 and month 11 on
            // 25.12.2025; a 12 in the list would ask for month 13 and give no valid date. Athletes
            // 0 and 3 pay 2750.5 of the 12500 due and the others pay in full. Only the first has a
            // note, a long one.
            const auto id =
                d.insert("PAYMENTS",
                         {"PAYMENT_PARENT", "PAYMENT_SECTION", "PAYMENT_MONTH", "PAYMENT_MONTH_IND",
                          "PAYMENT_YEAR", "PAYMENT_DATE", "PAYMENT_SUM", "PAYMENT_TOPAY", "PAYMENT_NOTE",
                          "PAYMENT_GROUP", "PAYMENT_COACH", "PAYMENT_BASE"},
                         {keys[i], kSection, payments::PaymentMonth::name(month), month, 2025,
                          QDate(2025, month + 1, 25).toString(QStringLiteral("dd.MM.yyyy")),
                          i % 3 == 0 ? 2750.5 : 12500.0, 12500.0,
                          i == 0 ? "Оплачено за два месяца вперёд по квитанции № 0045" : "",
                          kGroups[kAthletes[i].group], kCoaches[kAthletes[i].coach], kBases[0]});
            keyed(d, "PAYMENTS", "PAYMENT_ID", "PAYMENT_KEY", id);
        }
}

// Fills the diary of one athlete: training and apparatus entries on three dates, a year of height
// and weight, and the important note.
void diaries(const db::Database& d, const QString& key) {
    const diary::DatedTable& trainings = diary::DatedTable::trainings();
    const diary::DatedTable& apparatus = diary::DatedTable::apparatus();
    for (const char* date : {"28.11.2025", "01.12.2025", "08.12.2025"}) {
        const qint64 t = diary::DatedEntries::add(d, trainings, key, QString::fromLatin1(date));
        // The position of a text is the field number passed to saveText, so reordering the list
        // moves the texts to other fields.
        const QStringList texts = {
            "Подготовка к первенству округа", "Разминка 30 минут, хореография 45 минут",
            "Потеря равновесия в повороте",   "Слабая опорная нога",
            "Упражнения на баланс",           "Тренировка проведена в полном объёме"};
        for (int i = 0; i < texts.size(); ++i)
            diary::DatedEntries::saveText(d, trainings, t, i, texts[i]);
        // Apparatus entries get only their first text.
        const qint64 a = diary::DatedEntries::add(d, apparatus, key, QString::fromLatin1(date));
        diary::DatedEntries::saveText(d, apparatus, a, 0, QStringLiteral("Булавы: мельницы и броски"));
    }
    // fields and values grow side by side and must stay equal in length and order: two at the
    // start and three for each month make 38 of each.
    QStringList fields{"DIARY_FF_GIRL", "DIARY_FF_YEAR"};
    std::vector<db::Value> values{key, "2025"};
    for (int m = 0; m < 12; ++m) {
        fields << QStringLiteral("DIARY_FF_HEIGHT_%1").arg(m) << QStringLiteral("DIARY_FF_WEIGHT_%1").arg(m)
               << QStringLiteral("DIARY_FF_NOTE_%1").arg(m);
        // Half a centimetre a month takes the height from 150.5 to 156.0, and 0.3 a month the
        // weight from 38.2 to 41.5. Both are written as text with one decimal.
        values.emplace_back(QString::number(150.5 + m * 0.5, 'f', 1));
        values.emplace_back(QString::number(38.2 + m * 0.3, 'f', 1));
        values.emplace_back(m == 10 ? QStringLiteral("после болезни") : QString());
    }
    d.insert("DIARY_FF", fields, values);
    d.insert("DIARY_TXT", {"DIARY_TXT_GIRL", "DIARY_TXT_IMPORTANT"},
             {key, "Аллергия на цитрусовые; после тренировки забирает бабушка."});
}

// Creates one table of elements with three elements in it, and puts each of them into the
// athlete's diary.
void elements(const db::Database& d, const QString& key) {
    const auto table = d.insert("SYM_SET", {"SYM_SET_NAME", "SYM_SET_SECTIONS", "SYM_SET_DISCR"},
                                {"Прыжки и скачки (трудности тела)", "#1#", "Прыжки с поворотом и без"});
    // The table's index is its own id, known only once the row is inserted.
    d.exec("UPDATE SYM_SET SET SYM_SET_INDEX = SYM_SET_ID WHERE SYM_SET_ID = ?",
           {static_cast<long long>(table)});
    const struct {
        const char* name;
        const char* score;
    } list[] = {{"Прыжок «кольцо» с наклоном назад", "0.5"},
                {"Шпагат в прыжке с поворотом на 180° и касанием ногой головы", "1.57"},
                {"Щучка", "0.3"}};
    for (const auto& e : list) {
        // One picture is wide and the other tall, so the grids have to fit both shapes.
        const auto id = d.insert("SYMBOLES",
                                 {"SYMBOLES_TAB", "SYMBOLES_SECTION", "SYMBOLES_NAME", "SYMBOLES_BALL",
                                  "SYMBOLES_SYMBOL", "SYMBOLES_PICTURE"},
                                 {static_cast<long long>(table), kSection, e.name, e.score,
                                  picture(240, 60, QColor(0x1f, 0x5f, 0xbf)),
                                  picture(120, 200, QColor(0xd9, 0xa4, 0x0e))});
        // The diary rows refer to an element by its numeric id and to the athlete by the text key.
        d.insert("DIARY_SYM", {"DIARY_SYM_CODE", "DIARY_SYM_GIRL", "DIARY_SYM_TYPE", "DIARY_SYM_WANTED"},
                 {static_cast<long long>(id), key, static_cast<long long>(table), 0});
        d.insert(
            "DIARY_EL",
            {"DIARY_EL_CODE", "DIARY_EL_GIRL", "DIARY_EL_DATE", "DIARY_EL_ERR", "DIARY_EL_REASON"},
            {static_cast<long long>(id), key, "10.12.2025", "Недостаточная амплитуда", "Слабая растяжка"});
    }
}

// Marks the first ten days of December 2025 for every athlete. The result runs through 0 to 3 and
// shifts by one per athlete: the first gets 1, 2, 3, 0 and so on, the second 2, 3, 0, 1.
void visits(const db::Database& d, const QStringList& keys) {
    for (int i = 0; i < keys.size(); ++i)
        for (int day = 1; day <= 10; ++day)
            d.insert("VISITS", {"VISIT_GIRL", "VISIT_DAY", "VISIT_MONTH", "VISIT_YEAR", "VISIT_RES"},
                     {keys[i], day, 12, 2025, (day + i) % 4});
}

// Every field that holds a name a user typed, and the fields that repeat it.
const char* const kNameFields[][2] = {
    {"CLUB", "CLUB_NAME"},
    {"CLUB", "CLUB_FULLNAME"},
    {"CLUB", "CLUB_CITY"},
    {"SECTIONS", "SECTION_NAME"},
    {"SECTIONS", "SECTION_SKLON"},
    {"GROUP_SET", "GROUP_SET_NAME"},
    {"GROUP_SET", "GROUP_SET_FULLNAME"},
    {"GROUP_SET", "GROUP_SET_COACH"},
    {"GROUP_SET", "GROUP_SET_BASE"},
    {"COACH_SET", "COACH_SET_NAME"},
    {"BASE_SET", "BASE_SET_NAME"},
    {"GRADE_SET", "GRADE_SET_NAME"},
    {"ORDER_SET", "ORDER_SET_NAME"},
    {"LEVEL_SET", "LEVEL_NAME"},
    {"VID_SET", "VID_NAME"},
    {"TYPE_SET", "TYPE_NAME"},
    {"TYPE_SET", "TYPE_FULLNAME"},
    {"GIRLS", "GIRL_NAME"},
    {"GIRLS", "GIRL_GROUP"},
    {"GIRLS", "GIRL_COACH"},
    {"GIRLS", "GIRL_BASE"},
    {"GIRLS", "GIRL_PARNAME"},
    {"ORDERS", "ORDER_TYPE"},
    {"ORDERS", "ORDER_GROUP_FROM"},
    {"ORDERS", "ORDER_GROUP_TO"},
    {"ORDERS", "ORDER_COACH_FROM"},
    {"ORDERS", "ORDER_COACH_TO"},
    {"ORDERS", "ORDER_BASE_TO"},
    {"ORDERS_SAVEDH", "ORDER_SAVEDH_TYPE"},
    {"ORDERS_SAVEDS", "ORDER_SAVEDS_GIRL_NAME"},
    {"PAYMENTS", "PAYMENT_GROUP"},
    {"PAYMENTS", "PAYMENT_COACH"},
    {"PAYMENTS", "PAYMENT_BASE"},
    {"EVENTS_HEADER", "EVENTS_H_NAME"},
    {"EVENTS_HEADER", "EVENTS_H_CITY"},
    {"EVENTS_HEADER", "EVENTS_H_LEVEL"},
    {"EVENTS_HEADER", "EVENTS_H_REP_1"},
    {"EVENTS_HEADER", "EVENTS_H_DOCTOR"},
    {"EVENTS", "EVENT_NAME"},
    {"EVENTS", "EVENT_CITY"},
    {"EVENTS", "EVENT_LEVEL"},
    {"EVENTS", "EVENT_GROUP"},
    {"EVENTS", "EVENT_V1"},
    {"EVENTS", "EVENT_V2"},
    {"EVENTS", "EVENT_V3"},
    {"EVENTS", "EVENT_V4"},
    {"SYM_SET", "SYM_SET_NAME"},
    {"SYMBOLES", "SYMBOLES_NAME"},
};

// `name`, then words up to `length` characters.
QString lengthened(const QString& name, int length) {
    // Starts with a space and a dash, so the original name stays readable in front of it.
    const QString words =
        QStringLiteral(" — название длиной во много слов, какое вводят в справочники программы");
    QString text = name;
    while (text.size() < length)
        text += words;
    // The loop overshoots and this cuts back to the exact length; a name that was longer already
    // is cut too. "Перевод" has 7 characters and the phrase 70, so for 150 the text grows to 217
    // and its cut ends on the space after the third dash. Replacing that space, rather than
    // removing it, keeps 150 characters. length must be at least 1, because back() needs a
    // character.
    text.truncate(length);
    // A name is stored trimmed.
    if (text.back().isSpace())
        text.back() = u'ы';
    return text;
}

} // namespace

// Stretches or cuts every listed name to exactly length characters and returns the new names. The
// same text gives the same result in whichever table it stands, so a group named in GROUP_SET,
// GIRLS and PAYMENTS still matches afterwards. Names that share their first length characters
// would become one.
QStringList FilledClub::lengthenNames(const db::Database& data, int length) {
    QStringList made;
    for (const auto& [table, field] : kNameFields) {
        // Here %1 is the field and %2 the table, the reverse of the UPDATE below. Fields that are
        // null or empty are left alone, so a blank stays a blank.
        const QString select = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> ''")
                                   .arg(QLatin1String(field), QLatin1String(table));
        for (const QString& name : data.column(select)) {
            const QString whole = lengthened(name, length);
            // Matching on the old text changes all rows that hold it in one statement, which is
            // why the DISTINCT list is enough.
            data.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                          .arg(QLatin1String(table), QLatin1String(field)),
                      {whole, name});
            made << whole;
        }
    }
    // A coach's name, for one, is met in COACH_SET, GROUP_SET and GIRLS and would be listed once
    // for each.
    made.removeDuplicates();
    return made;
}

// Replaces a name wherever a listed field equals it in full; a longer text that merely contains it
// is not touched. The kind of name is not considered, so a text shared by two books changes in
// both.
void FilledClub::rename(const db::Database& data, const QString& from, const QString& to) {
    for (const auto& [table, field] : kNameFields)
        data.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                      .arg(QLatin1String(table), QLatin1String(field)),
                  {to, from});
}

// Rows are added and never looked up first, so this expects a data file that does not hold the
// sample yet. athletes() must run before the steps that take its keys.
void FilledClub::fill(const db::Database& data) {
    books(data);
    const QStringList keys = athletes(data);
    savedOrders(data, keys);
    competitions(data, keys);
    fees(data, keys);
    // The first athlete is the one with kLongName, so the diary and the elements are shown for the
    // longest name; front() needs at least one entry in kAthletes.
    diaries(data, keys.front());
    elements(data, keys.front());
    visits(data, keys);
}
