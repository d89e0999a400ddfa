/*
 * Fixes the order of the athlete fields in a snapshot and describes each order kind's changes as
 * positions in that order. buildNames lays the fields out in blocks, changedFields computes
 * positions from the same layout, and positions turns a stored list back into numbers. The layout
 * and the position numbers must therefore change together.
 */
#include "orders/execution/SnapshotFields.h"

namespace orders {
namespace {

const char* const kGradeStems[SnapshotFields::kGrades] = {"3UN", "2UN", "1UN", "3VZ",
                                                          "2VZ", "1VZ", "KMS", "MS"};

// Blocks start at 0 for the general fields, 7 for awards, 15 for confirmations, 23 for the general
// keys, 27 for award keys, 35 for confirmation keys and 43 for the last two.
QStringList buildNames() {
    QStringList names{"GIRL_GROUP", "GIRL_COACH", "GIRL_GRADE", "GIRL_IN",
                      "GIRL_IN_GR", "GIRL_TRANS", "GIRL_OUT"};
    for (int g = 0; g < SnapshotFields::kGrades; ++g)
        names << SnapshotFields::gradeField(g);
    for (int g = 0; g < SnapshotFields::kGrades; ++g)
        names << SnapshotFields::gradeField(g) + QStringLiteral("_1");
    names << QStringLiteral("GIRL_IN_ORD") << QStringLiteral("GIRL_IN_GR_ORD")
          << QStringLiteral("GIRL_TRANS_ORD") << QStringLiteral("GIRL_OUT_ORD");
    for (int g = 0; g < SnapshotFields::kGrades; ++g)
        names << SnapshotFields::gradeField(g) + QStringLiteral("_ORD");
    for (int g = 0; g < SnapshotFields::kGrades; ++g)
        names << SnapshotFields::gradeField(g) + QStringLiteral("_1_ORD");
    names << QStringLiteral("GIRL_EXIST") << QStringLiteral("GIRL_BASE");
    return names;
}

QString joined(std::initializer_list<int> positions) {
    QStringList parts;
    for (int p : positions)
        parts << QString::number(p);
    return parts.join(u'|');
}

} // namespace

const QStringList& SnapshotFields::names() {
    static const QStringList list = buildNames();
    return list;
}

QString SnapshotFields::snapshotField(const QString& girlsField) {
    return QStringLiteral("PREV_") + girlsField;
}

QString SnapshotFields::gradeField(int grade) {
    return QStringLiteral("GIRL_") + QLatin1String(kGradeStems[grade]);
}

QString SnapshotFields::changedFields(int kind, int grade) {
    switch (kind) {
    case 0:
        return joined({0, 1, 3, 23, 43, 44});
    case 1:
        return joined({0, 1, 4, 24, 43, 44});
    case 2:
        return joined({0, 1, 5, 25, 44});
    case 3:
        return joined({6, 26, 43, 44});
    case 4:
    case 6:
        // Kind 4 with grade 2 gives "2|9|29": GIRL_GRADE, GIRL_1UN and GIRL_1UN_ORD.
        return joined({2, 7 + grade, 27 + grade});
    case 5:
    case 7:
        return joined({2, 15 + grade, 35 + grade});
    default:
        return {};
    }
}

std::vector<int> SnapshotFields::positions(const QString& list) {
    std::vector<int> out;
    if (list.isEmpty())
        return out;
    for (const QString& part : list.split(u'|')) {
        bool ok = false;
        const int p = part.trimmed().toInt(&ok);
        // With 45 fields, "2|x|45|9" yields 2 and 9.
        if (ok && p >= 0 && p < kCount)
            out.push_back(p);
    }
    return out;
}

} // namespace orders
