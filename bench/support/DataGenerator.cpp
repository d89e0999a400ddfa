#include "support/DataGenerator.h"

#include "core/DataFile.h"
#include "core/DateText.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

namespace bench {
namespace {

using db::Value;

// Surnames in their female form; several carry Ё, and a few differ from
// another only by Е/Ё, so the Russian order is really exercised.
const char* const kSurnames[] = {
    "Иванова",    "Петрова",  "Смирнова",        "Кузнецова", "Попова",    "Васильева", "Новикова",
    "Морозова",   "Волкова",  "Лебедева",        "Козлова",   "Егорова",   "Павлова",   "Орлова",
    "Андреева",   "Макарова", "Никитина",        "Захарова",  "Зайцева",   "Борисова",  "Яковлева",
    "Григорьева", "Романова", "Абрамова",        "Юдина",     "Ярцева",    "Чернова",   "Шилова",
    "Щербакова",  "Эрдман",   "Ёлкина",          "Елкина",    "Семёнова",  "Семенова",  "Фёдорова",
    "Федорова",   "Алёшина",  "Королёва",        "Журавлёва", "Соловьёва", "Воробьёва", "Воробьева",
    "Пугачёва",   "Ковалёва", "Петрова-Водкина", "Гусева",    "Титова",    "Белова"};
const char* const kFirstNames[] = {"Анна",     "Алёна",  "Ольга",   "Мария",     "Дарья",   "Софья",
                                   "Полина",   "Ксения", "Варвара", "Елизавета", "Ева",     "Алиса",
                                   "Виктория", "Таисия", "Ульяна",  "Яна",       "Эвелина", "Злата"};
const char* const kPatronymics[] = {"Сергеевна", "Андреевна", "Алексеевна", "Дмитриевна", "Фёдоровна",
                                    "Семёновна", "Артёмовна", "Ивановна",   "Олеговна",   "Петровна"};
const char* const kLatinNames[] = {"Smith Anna", "Müller Eva", "Lopez Maria", "Kim Alisa"};

struct Sport {
    const char* name;
    const char* sklon;
};
const Sport kSports[] = {{"Художественная гимнастика", "художественной гимнастике"},
                         {"Спортивная гимнастика", "спортивной гимнастике"},
                         {"Акробатика", "акробатике"},
                         {"Прыжки на батуте", "прыжкам на батуте"},
                         {"Эстетическая гимнастика", "эстетической гимнастике"},
                         {"Плавание", "плаванию"}};

struct Stage {
    const char* shortName;
    const char* fullName;
    const char* outName;
};
const Stage kStages[] = {
    {"НП", "этап начальной подготовки", "группы начальной подготовки"},
    {"УТ", "учебно-тренировочный этап", "учебно-тренировочной группы"},
    {"ССМ", "этап спортивного совершенствования", "группы спортивного совершенствования"}};

const char* const kBases[] = {"СК «Олимп»", "Зал «Грация»", "ДЮСШ №2"};
const char* const kGrades[] = {"III юн", "II юн", "I юн", "III вз", "II вз", "I вз", "КМС", "МС"};
const char* const kGradeFull[] = {"III юношеский спортивный разряд",
                                  "II юношеский спортивный разряд",
                                  "I юношеский спортивный разряд",
                                  "III спортивный разряд",
                                  "II спортивный разряд",
                                  "I спортивный разряд",
                                  "спортивный разряд «Кандидат в мастера спорта»",
                                  "спортивное звание «Мастер спорта России»"};
const char* const kGradeStems[] = {"3UN", "2UN", "1UN", "3VZ", "2VZ", "1VZ", "KMS", "MS"};
const char* const kMonths[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                               "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

struct Group {
    QString name;
    QString coach;
    QString base;
    double fee = 0;
    std::vector<int> athletes; // indexes into the athlete list
};

struct Section {
    QString key;
    QString name;
    std::vector<Group> groups;
    std::vector<QString> coaches;
};

struct Athlete {
    qint64 id = 0;
    QString key;
    int section = 0;
    int group = 0;
    QString name;
    QDate born;
    int grade = -1; // -1: none
};

// A prepared INSERT. Bulk tables gather several rows into one statement:
// the engine then does its per-statement work (the autonumber counter among
// it) once per batch instead of once per row. flush() writes what is left.
class Inserter {
public:
    enum class Mode { Single, Bulk };
    Inserter(const db::Database& database, const QString& table, const QStringList& fields,
             Mode mode = Mode::Single)
        : m_db(database), m_table(table), m_fields(fields),
          // Bulk batches stay within the engine's oldest limit of 999 parameters.
          m_batch(mode == Mode::Bulk ? std::max<int>(1, 900 / static_cast<int>(fields.size())) : 1) {}
    // Rows keyed by their own ID as text: the ID is chosen here, the next one
    // the engine would give, so that the key goes in with the row instead of
    // a second write per row.
    Inserter(const db::Database& database, const QString& table, const QString& idField,
             const QString& keyField, const QStringList& fields, Mode mode = Mode::Single)
        : Inserter(database, table, QStringList{idField, keyField} + fields, mode) {
        const qint64 seq = database.scalar("SELECT seq FROM sqlite_sequence WHERE name = ?", {table}).toInt();
        const qint64 max =
            database.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(idField, table)).toInt();
        m_next = std::max(seq, max) + 1;
        m_keyed = true;
    }
    // Returns the new row's ID (0 for an unkeyed row still waiting in a batch).
    qint64 operator()(const std::vector<Value>& values) {
        const qint64 id = m_keyed ? m_next++ : 0;
        if (m_keyed) {
            m_pending.emplace_back(static_cast<long long>(id));
            m_pending.emplace_back(QString::number(id));
        }
        m_pending.insert(m_pending.end(), values.begin(), values.end());
        if (++m_rows < m_batch)
            return id;
        write(m_full, m_rows);
        return m_keyed ? id : m_db.lastInsertId();
    }
    void flush() {
        if (m_rows == 0)
            return;
        std::optional<db::Statement> tail;
        write(tail, m_rows);
    }

private:
    void write(std::optional<db::Statement>& st, int rows) {
        if (!st) {
            QStringList marks;
            for (qsizetype i = 0; i < m_fields.size(); ++i)
                marks << QStringLiteral("?");
            const QString row = u'(' + marks.join(u',') + u')';
            QStringList values;
            for (int r = 0; r < rows; ++r)
                values << row;
            st = m_db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                  .arg(m_table, m_fields.join(u','), values.join(u',')));
        }
        st->reset();
        st->bindAll(m_pending);
        st->exec();
        m_pending.clear();
        m_rows = 0;
    }

    const db::Database& m_db;
    QString m_table;
    QStringList m_fields;
    int m_batch;
    bool m_keyed = false;
    qint64 m_next = 0;
    std::vector<Value> m_pending;
    int m_rows = 0;
    std::optional<db::Statement> m_full;
};

class Generator {
public:
    Generator(const db::Database& database, const GeneratorOptions& options)
        : m_db(database), m_opt(options), m_rng(options.seed) {}

    GeneratedFile run() {
        m_clubKey = m_db.scalar("SELECT CLUB_KEY FROM CLUB").toString();
        makeSections();
        makeBases();
        makeCoachesAndGroups();
        makeAthletes();
        makeOrders();
        makePayments();
        makeCompetitions();
        makeVisits();
        makeDiaries();
        m_out.firstSectionKey = m_sections.front().key;
        return m_out;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }
    template <typename T, size_t N> QString pickText(const T (&items)[N]) {
        return QString::fromUtf8(items[pick(static_cast<int>(N))]);
    }
    static QString display(const QDate& d) { return core::DateText::toDisplay(d); }
    static Value stored(const QDate& d) { return core::DateText::storedValue(d); }

    QString personName() {
        // Names as typed by many hands: mostly proper, some all in small or
        // capital letters, a few in Latin letters.
        QString name;
        if (chance(0.01))
            return pickText(kLatinNames);
        name = pickText(kSurnames) + u' ' + pickText(kFirstNames) + u' ' + pickText(kPatronymics);
        if (chance(0.04))
            return name.toLower();
        if (chance(0.02))
            return name.toUpper();
        return name;
    }

    void makeSections() {
        const QString firstKey =
            m_db.scalar("SELECT SECTION_KEY FROM SECTIONS ORDER BY SECTION_ID").toString();
        Inserter add(m_db, "SECTIONS", "SECTION_ID", "SECTION_KEY",
                     {"SECTION_NAME", "SECTION_SKLON", "SECTION_CLUB"});
        for (int s = 0; s < m_opt.sections; ++s) {
            const Sport& sport = kSports[s % std::size(kSports)];
            QString name = QString::fromUtf8(sport.name);
            if (s >= static_cast<int>(std::size(kSports)))
                name += QStringLiteral(" %1").arg(s + 1);
            Section section;
            section.name = name;
            if (s == 0) {
                m_db.exec("UPDATE SECTIONS SET SECTION_NAME = ?, SECTION_SKLON = ? WHERE SECTION_KEY = ?",
                          {name, sport.sklon, firstKey});
                section.key = firstKey;
            } else {
                section.key = QString::number(add({name, sport.sklon, m_clubKey}));
            }
            m_sections.push_back(std::move(section));
        }
    }

    void makeBases() {
        Inserter add(m_db, "BASE_SET",
                     {"BASE_SET_NAME", "BASE_SET_INDEX", "BASE_CLUB", "BASE_SET_ADDR", "BASE_SET_TEL"});
        int index = 0;
        for (const char* b : kBases) {
            add({b, index, m_clubKey, QStringLiteral("ул. Спортивная, %1").arg(index + 1),
                 QStringLiteral("+7 495 000-00-%1").arg(10 + index)});
            ++index;
        }
    }

    void makeCoachesAndGroups() {
        Inserter coach(m_db, "COACH_SET",
                       {"COACH_SECTION", "COACH_SET_NAME", "COACH_SET_FROM", "COACH_SET_INDEX",
                        "COACH_SET_TO", "COACH_SET_SHOW", "COACH_QUAL", "COACH_TEL", "COACH_MAIL"});
        Inserter group(m_db, "GROUP_SET",
                       {"GROUP_SECTION", "GROUP_SET_NAME", "GROUP_SET_INDEX", "GROUP_SET_SHOW",
                        "GROUP_SET_FULLNAME", "GROUP_SET_OUT", "GROUP_SET_PAY", "GROUP_SET_FROM",
                        "GROUP_SET_TO", "GROUP_SET_COACH", "GROUP_SET_COACH_FROM", "GROUP_SET_COACH_TO",
                        "GROUP_SET_BASE"});
        for (Section& section : m_sections) {
            for (int c = 0; c < m_opt.coachesPerSection; ++c) {
                const QString surname =
                    QString::fromUtf8(kSurnames[pick(static_cast<int>(std::size(kSurnames)))]);
                const QString initials =
                    pickText(kFirstNames).left(1) + u'.' + pickText(kPatronymics).left(1) + u'.';
                const QString name = surname + u' ' + initials;
                // Female surnames in -ова/-ина take -овой/-иной after both "от" and "к".
                const QString declined =
                    (surname.endsWith(u'а') ? surname.chopped(1) + QStringLiteral("ой") : surname) + u' ' +
                    initials;
                coach({section.key, name, declined, c, declined, true, "Высшая категория",
                       QStringLiteral("+7 900 000-%1-%2").arg(c, 2, 10, QLatin1Char('0')).arg(section.key),
                       QStringLiteral("coach%1.%2@example.ru").arg(section.key).arg(c)});
                section.coaches.push_back(name);
            }
            for (int g = 0; g < m_opt.groupsPerSection; ++g) {
                const Stage& stage =
                    kStages[std::min<size_t>(static_cast<size_t>(g) / 3, std::size(kStages) - 1)];
                Group grp;
                grp.name = QStringLiteral("%1-%2").arg(QString::fromUtf8(stage.shortName)).arg(g % 3 + 1);
                grp.coach = section.coaches[static_cast<size_t>(g) % section.coaches.size()];
                grp.base = QString::fromUtf8(kBases[g % std::size(kBases)]);
                grp.fee = 1500 + 250 * (g / 3);
                const QString coachForm =
                    m_db.scalar("SELECT COACH_SET_TO FROM COACH_SET WHERE COACH_SECTION = ? AND "
                                "COACH_SET_NAME = ?",
                                {section.key, grp.coach})
                        .toString();
                group({section.key, grp.name, g, true, stage.fullName, stage.outName, grp.fee,
                       QStringLiteral("группы ") + grp.name, QStringLiteral("группу ") + grp.name, grp.coach,
                       coachForm, coachForm, grp.base});
                section.groups.push_back(std::move(grp));
            }
        }
    }

    void makeAthletes() {
        QStringList fields{"GIRL_SECTION",    "GIRL_EXIST",     "GIRL_NAME",         "GIRL_DOB",
                           "GIRL_DELO_N",     "GIRL_CONTRACT",  "GIRL_GROUP",        "GIRL_COACH",
                           "GIRL_BASE",       "GIRL_GRADE",     "GIRL_GDADE_DATE",   "GIRL_ADDRESS",
                           "GIRL_TEL1",       "GIRL_MAIL",      "GIRL_PARNAME",      "GIRL_SCHOOL",
                           "GIRL_POLIS",      "GIRL_SPRAVKA_N", "GIRL_SPRAVKA_DATE", "GIRL_STRAH_N",
                           "GIRL_STRAH_DATE", "GIRL_NOTE"};
        Inserter add(m_db, "GIRLS", "ID", "GIRL_KEY", fields);
        const QDate yearStart(m_opt.year, 1, 1);
        for (int i = 0; i < m_opt.athletes; ++i) {
            Athlete a;
            a.section = i % static_cast<int>(m_sections.size());
            Section& section = m_sections[static_cast<size_t>(a.section)];
            a.group = pick(static_cast<int>(section.groups.size()));
            Group& group = section.groups[static_cast<size_t>(a.group)];
            a.name = personName();
            a.born = QDate(m_opt.year - 5 - pick(13), 1 + pick(12), 1 + pick(28));
            // Grades come with years of training: roughly one step every year and a half after seven.
            const int topGrade = std::min(7, (m_opt.year - a.born.year() - 7) * 2 / 3);
            a.grade = topGrade < 0 || chance(0.4) ? -1 : pick(topGrade + 1);
            const QString grade = a.grade < 0 ? QStringLiteral("б/р") : QString::fromUtf8(kGrades[a.grade]);
            const QDate gradeUntil = a.grade < 0 || a.grade == 7
                                         ? QDate(2099, 12, 31)
                                         : yearStart.addDays(pick(700)).addYears(a.grade == 6);
            const bool hasCertificate = chance(0.8);
            a.id = add(
                {section.key,
                 chance(0.9),
                 a.name,
                 stored(a.born),
                 QString::number(1000 + i),
                 chance(0.7) ? Value(QStringLiteral("Д-%1").arg(i)) : Value(),
                 group.name,
                 group.coach,
                 group.base,
                 grade,
                 stored(gradeUntil),
                 QStringLiteral("г. Москва, ул. Лесная, д. %1, кв. %2").arg(1 + pick(90)).arg(1 + pick(200)),
                 QStringLiteral("+7 9%1").arg(100000000 + pick(899999999)),
                 chance(0.6) ? Value(QStringLiteral("family%1@example.ru").arg(i)) : Value(),
                 QStringLiteral("Родители: ") + pickText(kFirstNames) + u' ' + pickText(kSurnames),
                 QStringLiteral("Школа №%1").arg(1 + pick(120)),
                 QString::number(7700000000LL + i),
                 hasCertificate ? Value(QStringLiteral("МС-%1").arg(i)) : Value(),
                 hasCertificate ? stored(yearStart.addDays(pick(540))) : Value(),
                 chance(0.7) ? Value(QStringLiteral("СТР-%1").arg(i)) : Value(),
                 stored(yearStart.addDays(pick(540))),
                 chance(0.1) ? Value(QStringLiteral("Пропуски по болезни")) : Value(QString())});
            a.key = QString::number(a.id);
            group.athletes.push_back(i);
            m_athletes.push_back(std::move(a));
        }
        m_out.athletes = static_cast<qint64>(m_athletes.size());
    }

    // One saved, executed order: header, paragraph row, athlete rows, and a
    // history row per athlete.
    struct OrderSpec {
        int kind;
        const char* kindName;
        const char* subject;
        QString number;
        QDate date;
        QString paragraph;
        int grade = -1;
    };

    QString saveOrder(const Section& section, const Group& group, const OrderSpec& o,
                      const std::vector<int>& who) {
        const QString fullName = o.number + QStringLiteral(" от ") + display(o.date);
        const qint64 headerId =
            (*m_header)({o.number, stored(o.date), section.key, o.kind, o.kindName, fullName, o.subject,
                         "Заявления родителей (законных представителей)", "Петрова А.А.", "Директор", false,
                         display(o.date) + QStringLiteral(",10:00:00"),
                         core::DateText::toStored(o.date).replace(u'-', u'.') + QStringLiteral(" 10:00:00"),
                         0, QString(), true});
        const QString key = QString::number(headerId);
        ++m_out.savedOrders;

        std::vector<Value> row(21, Value(QString()));
        row[0] = key;
        row[1] = o.paragraph;
        row[2] = "T.1";
        row[3] = QString::number(o.kind);
        row[4] = o.number;
        row[5] = display(o.date);
        row[11] = display(o.date);
        row[20] = section.key;
        (*m_rows)(row);
        ++m_out.orderRows;

        int n = 0;
        for (int i : who) {
            const Athlete& a = m_athletes[static_cast<size_t>(i)];
            std::vector<Value> r(21, Value(QString()));
            r[0] = key;
            r[1] = a.name;
            r[2] = QString::number(++n);
            r[3] = a.key;
            r[4] = QString::number(a.born.year());
            r[5] = display(a.born);
            r[6] = group.name;
            r[7] = group.coach;
            r[8] = a.grade < 0 ? QStringLiteral("б/р") : QString::fromUtf8(kGrades[a.grade]);
            if (o.kind == 0) {
                r[11] = group.name;
                r[13] = group.coach;
                r[19] = group.base;
            }
            r[14] = display(o.date);
            if (o.grade >= 0) {
                r[15] = kGradeFull[o.grade];
                r[16] = QString::number(o.grade);
            }
            r[17] = "Директор";
            r[18] = "Петрова А.А.";
            r[20] = section.key;
            (*m_rows)(r);
            ++m_out.orderRows;
            (*m_history)({o.number, stored(o.date), o.kindName, o.kind, QString(),
                          o.kind == 0 ? group.name : QString(), QString(),
                          o.kind == 0 ? group.coach : QString(),
                          o.grade >= 0 ? QString::fromUtf8(kGradeFull[o.grade]) : QString(), display(o.date),
                          key, group.base, section.key, a.key});
            ++m_out.orderHistory;
        }
        return key;
    }

    void makeOrders() {
        Inserter header(m_db, "ORDERS_SAVEDH", "ORDER_SAVEDH_ID", "ORDER_SAVEDH_KEY",
                        {"ORDER_SAVEDH_NUMB", "ORDER_SAVEDH_DATE", "ORDER_SAVEDH_SECTION", "ORDER_SAVEDH_IND",
                         "ORDER_SAVEDH_TYPE", "ORDER_SAVEDH_FULLNAME", "ORDER_SAVEDH_ABOUT",
                         "ORDER_SAVEDH_BASE", "ORDER_SAVEDH_SIGN_N", "ORDER_SAVEDH_SIGN_P",
                         "ORDER_SAVEDH_BLANK", "ORDER_SAVEDH_DATE_TIME", "ORDER_SAVEDH_SORT",
                         "ORDER_SAVEDH_VID", "ORDER_SAVEDH_PATH", "ORDER_SAVEDH_TRANSACT"});
        QStringList rowFields{"ORDER_SAVEDS_PARENT", "ORDER_SAVEDS_GIRL_NAME"};
        for (int k = 1; k <= 18; ++k)
            rowFields << QStringLiteral("ORDER_SAVEDS_COL_H%1").arg(k);
        rowFields << "ORDER_SAVEDS_SECTION";
        Inserter rows(m_db, "ORDERS_SAVEDS", "ORDER_SAVEDS_ID", "ORDER_SAVEDS_KEY", rowFields);
        Inserter history(m_db, "ORDERS", "ORDER_ID", "ORDER_KEY",
                         {"ORDER_NUMBER", "ORDER_DATE", "ORDER_TYPE", "ORDER_TYPE_IND", "ORDER_GROUP_FROM",
                          "ORDER_GROUP_TO", "ORDER_COACH_FROM", "ORDER_COACH_TO", "ORDER_GRADE",
                          "ORDER_FROM_DATE", "ORDER_SAVED_KEY", "ORDER_BASE_TO", "ORDER_SECTION",
                          "ORDER_PARENT"});
        m_header = &header;
        m_rows = &rows;
        m_history = &history;

        db::Statement enrolled = m_db.prepare("UPDATE GIRLS SET GIRL_IN = ?, GIRL_IN_ORD = ? WHERE ID = ?");
        int number = 1;
        for (const Section& section : m_sections) {
            for (const Group& group : section.groups) {
                if (group.athletes.empty())
                    continue;
                const OrderSpec enrol{
                    0,
                    "Зачисление в школу",
                    "О зачислении в школу",
                    QString::number(number++),
                    QDate(m_opt.year - 1, 9, 1),
                    QStringLiteral("Зачислить в школу с %1 в группу %2 к тренеру %3 следующих "
                                   "спортсменов:")
                        .arg(display(QDate(m_opt.year - 1, 9, 1)), group.name, group.coach)};
                const QString key = saveOrder(section, group, enrol, group.athletes);
                const QString text = enrol.number + QStringLiteral(" от ") + display(enrol.date);
                for (int i : group.athletes) {
                    enrolled.reset();
                    enrolled.bindAll({text, key, m_athletes[static_cast<size_t>(i)].id});
                    enrolled.exec();
                }
                // The graded athletes of the group got their grade by one order a year.
                for (int g = 0; g < 8; ++g) {
                    std::vector<int> awarded;
                    for (int i : group.athletes)
                        if (m_athletes[static_cast<size_t>(i)].grade == g)
                            awarded.push_back(i);
                    if (awarded.empty())
                        continue;
                    const QDate date(m_opt.year, 1 + g, 15);
                    const OrderSpec award{g <= 4 ? 4 : 6,
                                          g <= 4 ? "Присвоение разрядов"
                                                 : "Присвоение разрядов (I вз, КМС, МС)",
                                          "О присвоении спортивных разрядов",
                                          QString::number(number++),
                                          date,
                                          QStringLiteral("Присвоить %1 с %2 следующим спортсменам:")
                                              .arg(QString::fromUtf8(kGradeFull[g]), display(date)),
                                          g};
                    const QString awardKey = saveOrder(section, group, award, awarded);
                    db::Statement grade =
                        m_db.prepare(QStringLiteral("UPDATE GIRLS SET GIRL_%1 = ?, GIRL_%1_ORD = ? "
                                                    "WHERE ID = ?")
                                         .arg(QLatin1String(kGradeStems[g])));
                    for (int i : awarded) {
                        grade.reset();
                        grade.bindAll({award.number + QStringLiteral(" от ") + display(date), awardKey,
                                       m_athletes[static_cast<size_t>(i)].id});
                        grade.exec();
                    }
                }
            }
        }
        m_header = nullptr;
        m_rows = nullptr;
        m_history = nullptr;
    }

    void makePayments() {
        Inserter add(m_db, "PAYMENTS", "PAYMENT_ID", "PAYMENT_KEY",
                     {"PAYMENT_PARENT", "PAYMENT_GIRL", "PAYMENT_SECTION", "PAYMENT_MONTH",
                      "PAYMENT_MONTH_IND", "PAYMENT_YEAR", "PAYMENT_DATE", "PAYMENT_SUM", "PAYMENT_TOPAY",
                      "PAYMENT_NOTE", "PAYMENT_BASE", "PAYMENT_GROUP", "PAYMENT_COACH"},
                     Inserter::Mode::Bulk);
        for (const Athlete& a : m_athletes) {
            const Section& section = m_sections[static_cast<size_t>(a.section)];
            const Group& group = section.groups[static_cast<size_t>(a.group)];
            for (int m = 0; m < 12; ++m) {
                const bool paid = chance(0.85);
                const QDate day(m_opt.year, m + 1, 1 + pick(28));
                add({a.key, a.name, section.key, kMonths[m], m, m_opt.year, display(day),
                     paid ? Value(group.fee - (chance(0.1) ? 500.0 : 0.0)) : Value(), group.fee,
                     chance(0.05) ? QStringLiteral("Скидка") : QString(), group.base, group.name,
                     group.coach});
                ++m_out.payments;
            }
        }
        add.flush();
    }

    void makeCompetitions() {
        Inserter header(m_db, "EVENTS_HEADER", "EVENTS_H_ID", "EVENTS_H_KEY",
                        {"EVENTS_H_SECTION", "EVENTS_H_DATE_FROM", "EVENTS_H_DATE_TO", "EVENTS_H_NAME",
                         "EVENTS_H_CITY", "EVENTS_H_LEVEL"});
        QStringList fields{"EVENT_NAME",      "EVENT_CITY",    "EVENT_LEVEL",   "EVENT_DATE",
                           "EVENT_TO",        "EVENT_HEADER",  "EVENT_SECTION", "EVENT_V1",
                           "EVENT_V2",        "EVENT_BALL",    "EVENT_RES",     "EVENT_GROUP",
                           "EVENT_AGE_GROUP", "EVENT_BALL_V1", "EVENT_BALL_V2", "EVENT_PARENT"};
        Inserter participation(m_db, "EVENTS", "EVENT_ID", "EVENT_KEY", fields);
        Inserter level(m_db, "LEVEL_SET", {"LEVEL_NAME", "LEVEL_CLUB"});
        const char* const levels[] = {"Городские", "Областные", "Всероссийские", "Международные"};
        for (const char* l : levels)
            level({l, m_clubKey});
        Inserter vid(m_db, "VID_SET", {"VID_SECTION", "VID_NAME"});
        Inserter type(m_db, "TYPE_SET", {"TYPE_SECTION", "TYPE_NAME", "TYPE_FULLNAME"});
        const char* const cities[] = {"Москва", "Казань", "Пермь", "Орёл", "Санкт-Петербург"};
        for (const Section& section : m_sections) {
            for (const char* v : {"Б/П", "Скакалка", "Обруч", "Мяч", "Булавы", "Лента"})
                vid({section.key, v});
            type({section.key, "Индивидуальная программа", "Индивидуальная программа (многоборье)"});
            type({section.key, "Групповые упражнения", "Групповые упражнения (команды)"});
            const int sectionIndex = static_cast<int>(&section - m_sections.data());
            std::vector<int> members;
            for (size_t i = static_cast<size_t>(sectionIndex); i < m_athletes.size(); i += m_sections.size())
                members.push_back(static_cast<int>(i));
            for (int c = 0; c < m_opt.competitionsPerSection; ++c) {
                const QDate from(m_opt.year, 1 + c % 12, 1 + pick(25));
                const QDate to = from.addDays(pick(3));
                const QString name =
                    QStringLiteral("Первенство по %1 «Весенние ласточки-%2»").arg(section.name).arg(c + 1);
                const QString city = QString::fromUtf8(cities[pick(static_cast<int>(std::size(cities)))]);
                const QString lvl = QString::fromUtf8(levels[pick(static_cast<int>(std::size(levels)))]);
                const qint64 id = header({section.key, stored(from), stored(to), name, city, lvl});
                const QString key = QString::number(id);
                for (int p = 0; p < m_opt.participantsPerCompetition && !members.empty(); ++p) {
                    const Athlete& a = m_athletes[static_cast<size_t>(
                        members[static_cast<size_t>(pick(static_cast<int>(members.size())))])];
                    const double b1 = 10 + pick(100) / 10.0, b2 = 10 + pick(100) / 10.0;
                    participation({name, city, lvl, stored(from), stored(to), key, section.key, "Мяч",
                                   "Обруч", QString::number(b1 + b2, 'f', 1), QString::number(1 + p),
                                   "Индивидуальная программа", QString::number(a.born.year()),
                                   QString::number(b1, 'f', 1), QString::number(b2, 'f', 1), a.key});
                }
            }
        }
    }

    void makeVisits() {
        Inserter add(m_db, "VISITS", {"VISIT_GIRL", "VISIT_DAY", "VISIT_MONTH", "VISIT_YEAR", "VISIT_RES"},
                     Inserter::Mode::Bulk);
        for (const Athlete& a : m_athletes) {
            for (int m = 1; m <= 12; ++m) {
                const int days = QDate(m_opt.year, m, 1).daysInMonth();
                // Training days spread over the month, one mark a day at most.
                const int step = std::max(1, days / std::max(1, m_opt.visitsPerMonth));
                for (int d = 1 + pick(step), n = 0; d <= days && n < m_opt.visitsPerMonth; d += step, ++n) {
                    const int mark = chance(0.85) ? 0 : 1 + pick(3);
                    add({a.key, d, m, m_opt.year, mark});
                    ++m_out.visits;
                }
            }
        }
        add.flush();
    }

    void makeDiaries() {
        Inserter text(m_db, "DIARY_TXT", {"DIARY_TXT_GIRL", "DIARY_TXT_IMPORTANT", "DIARY_TXT_NOTES"});
        QStringList ffFields{"DIARY_FF_GIRL", "DIARY_FF_YEAR"};
        for (int m = 0; m < 12; ++m)
            ffFields << QStringLiteral("DIARY_FF_HEIGHT_%1").arg(m)
                     << QStringLiteral("DIARY_FF_WEIGHT_%1").arg(m)
                     << QStringLiteral("DIARY_FF_OFP_%1").arg(m) << QStringLiteral("DIARY_FF_NOTE_%1").arg(m);
        Inserter form(m_db, "DIARY_FF", ffFields, Inserter::Mode::Bulk);
        Inserter training(m_db, "DIARY_TR",
                          {"DIARY_TR_GIRL", "DIARY_TR_DATE", "DIARY_TR_TARGET", "DIARY_TR_PLAN",
                           "DIARY_TR_ERR_0", "DIARY_TR_REASON_0", "DIARY_TR_TODO_0", "DIARY_TR_ANALIZE"},
                          Inserter::Mode::Bulk);
        Inserter apparatus(m_db, "DIARY_PP",
                           {"DIARY_PP_GIRL", "DIARY_PP_DATE", "DIARY_PP_TARGET", "DIARY_PP_ERR"},
                           Inserter::Mode::Bulk);
        for (const Athlete& a : m_athletes) {
            if (chance(0.2)) {
                text({a.key, QStringLiteral("Аллергия на цитрусовые.\r\nКонтакт тренера: %1").arg(a.key),
                      QStringLiteral("Готовится к первенству области.")});
                ++m_out.diaryRows;
            }
            std::vector<Value> ff{a.key, QString::number(m_opt.year)};
            double height = 110 + (m_opt.year - a.born.year()) * 5.5,
                   weight = 18 + (m_opt.year - a.born.year()) * 2.2;
            for (int m = 0; m < 12; ++m) {
                height += 0.4;
                weight += 0.15;
                ff.emplace_back(QString::number(height, 'f', 1));
                ff.emplace_back(QString::number(weight, 'f', 1));
                ff.emplace_back(chance(0.3) ? QStringLiteral("сдал") : QString());
                ff.emplace_back(QString());
            }
            form(ff);
            ++m_out.diaryRows;
            for (int t = 0; t < m_opt.trainingsPerAthlete; ++t) {
                const QDate day = QDate(m_opt.year, 1, 10).addDays(t * 30 + pick(20));
                training({a.key, display(day), "Отработка равновесий",
                          "Разминка 20 мин, ОФП, работа с предметом", "Потеря предмета",
                          "Недостаточная концентрация", "Повторение связок", "Хорошая динамика"});
                apparatus({a.key, display(day), "Мяч: броски и ловли", "Неточный бросок"});
                m_out.diaryRows += 2;
            }
        }
        form.flush();
        training.flush();
        apparatus.flush();
    }

    const db::Database& m_db;
    GeneratorOptions m_opt;
    std::mt19937 m_rng;
    QString m_clubKey;
    std::vector<Section> m_sections;
    std::vector<Athlete> m_athletes;
    GeneratedFile m_out;
    Inserter* m_header = nullptr;
    Inserter* m_rows = nullptr;
    Inserter* m_history = nullptr;
};

} // namespace

GeneratedFile generateDataFile(const QString& path, const GeneratorOptions& options) {
    QFile::remove(path);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    db::Database database = core::openDataFile(path);
    db::Transaction tx(database);
    Generator generator(database, options);
    GeneratedFile result = generator.run();
    tx.commit();
    return result;
}

} // namespace bench
