#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orders {

// The athlete fields an undo snapshot keeps (PREV holds each as "PREV_" and
// the field's name) and the changed-field lists that tell a cancel which of
// them to write back: positions in `names()` joined by "|".
class SnapshotFields {
public:
    static constexpr int kCount = 45;
    static constexpr int kGrades = 8;

    // GIRL_GROUP (0) ... GIRL_EXIST (43), GIRL_BASE (44).
    static const QStringList& names();
    // "PREV_" + the field's name.
    static QString snapshotField(const QString& girlsField);

    // The changed-field list of an order kind; `grade` (0 "III юн" to 7 "МС")
    // counts for the grade kinds only. Empty for kinds that change no athlete.
    static QString changedFields(int kind, int grade);
    // The positions of a stored list in its order; parts that are no position
    // of `names()` are passed over.
    static std::vector<int> positions(const QString& list);

    // The award field of grade g ("GIRL_3UN" for 0 ... "GIRL_MS" for 7); its
    // key, confirmation and confirmation key add "_ORD", "_1", "_1_ORD".
    static QString gradeField(int grade);

    // The grade expiry: kept in the snapshot beside the 45 fields, written
    // back when an award is cancelled.
    static QString expiryField() { return QStringLiteral("GIRL_GDADE_DATE"); }

    static bool isGradeKind(int kind) { return kind >= 4 && kind <= 7; }
    static bool isAwardKind(int kind) { return kind == 4 || kind == 6; }
    static bool changesAthletes(int kind) { return kind >= 0 && kind <= 7; }
};

} // namespace orders
