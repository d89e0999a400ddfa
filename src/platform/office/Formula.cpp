/*
 * Converts cell coordinates to and from A1 text, rewrites R1C1 formulas in A1 form and computes
 * simple arithmetic formulas. Rows and columns count from 1 throughout, and both the address
 * parser and the R1C1 rewriting enforce the same sheet limits. The evaluator walks the text with
 * one cursor, descending from sums to products to signs to single operands, and gets cell values
 * from the caller's function. A part it cannot evaluate yields NaN, and a NaN result leaves run()
 * as nullopt.
 */
#include "platform/office/Formula.h"

#include "platform/office/OfficeError.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <vector>

namespace office {

namespace {
// Together these make XFD1048576 the last cell.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
} // namespace

// Letters act as digits from 1 to 26 with no zero, hence the 1 taken off before dividing. 28
// leaves 1 ("B") and then 1 ("A"), giving "AB"; 26 leaves 25 ("Z") and stops. Zero or a negative
// column gives an empty name.
QString columnName(int column) {
    QString name;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        name.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return name;
}

QString cellAddress(int row, int column) {
    return columnName(column) + QString::number(row);
}

// Accepts "$" marks and surrounding blanks but does not report them. The outputs are written only
// after every check has passed, so a refused text leaves the caller's values alone.
bool parseCellAddress(const QString& text, int& row, int& column) {
    static const QRegularExpression pattern(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    int c = 0;
    // "AB" gives 1 * 26 + 2 = 28. Three letters reach at most 18278, so this cannot overflow, but
    // the column limit still has to be checked.
    for (QChar ch : match.captured(1).toUpper())
        c = c * 26 + (ch.unicode() - u'A' + 1);
    const int r = match.captured(2).toInt();
    if (r < 1 || r > kMaxRows || c < 1 || c > kMaxColumns)
        return false;
    row = r;
    column = c;
    return true;
}

// Replaces references as it scans and copies the text between them unchanged; copyFrom marks the
// end of the last reference replaced. For the cell in row 5, column 3, "=RC[-1]*R1C1" becomes
// "=B5*$A$1".
QString r1c1ToA1(const QString& formula, int row, int column) {
    // R and C each with nothing (this row or column), [n] (relative) or n
    // (absolute); not part of a longer name such as a function.
    static const QRegularExpression reference(QStringLiteral(
        "(?<![A-Za-z0-9_.])R(\\[[+-]?\\d+\\]|\\d+)?C(\\[[+-]?\\d+\\]|\\d+)?(?![A-Za-z0-9_(])"));
    QString out;
    qsizetype i = 0;
    bool quoted = false;
    qsizetype copyFrom = 0;
    // With base 5, an empty part gives 5, "[-2]" gives 3 and "2" gives 2; only the last is
    // absolute and later gets a "$".
    auto resolve = [](const QString& part, int base, bool& absolute) {
        absolute = false;
        if (part.isEmpty())
            return base;
        if (part.startsWith(QLatin1Char('[')))
            return base + part.mid(1, part.size() - 2).toInt();
        absolute = true;
        return part.toInt();
    };
    while (i < formula.size()) {
        // A doubled quote inside a string flips the state twice, so the scan is still inside the
        // string after it.
        if (formula[i] == QLatin1Char('"')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted) {
            ++i;
            continue;
        }
        // Matching the whole formula at an offset, not a substring, lets the lookbehind see the
        // character before i. Without it, the "RC" at the end of a longer name would pass for a
        // reference.
        const auto match = reference.match(formula, i, QRegularExpression::NormalMatch,
                                           QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch()) {
            ++i;
            continue;
        }
        bool rowAbsolute = false;
        bool columnAbsolute = false;
        const int r = resolve(match.captured(1), row, rowAbsolute);
        const int c = resolve(match.captured(2), column, columnAbsolute);
        // An offset can lead off the sheet: R[-1]C in row 1 gives row 0. The whole conversion then
        // fails, and no partly converted formula is returned.
        if (r < 1 || r > kMaxRows || c < 1 || c > kMaxColumns)
            throw Error(QStringLiteral("Формула «%1» ссылается за пределы листа.").arg(formula));
        out += formula.mid(copyFrom, i - copyFrom);
        out += (columnAbsolute ? QStringLiteral("$") : QString()) + columnName(c) +
               (rowAbsolute ? QStringLiteral("$") : QString()) + QString::number(r);
        i += match.capturedLength();
        copyFrom = i;
    }
    out += formula.mid(copyFrom);
    return out;
}

namespace {

// A small recursive-descent evaluator; a failure is a NaN.
class Evaluator {
public:
    // The text and the lookup function are held by reference, so both have to outlive the
    // evaluator.
    Evaluator(const QString& text, const std::function<FormulaOperand(int, int)>& cell)
        : m_s(text), m_cell(cell) {}

    // The leading "=" is optional. Text left over after a complete expression, as in "1 2", makes
    // the whole formula fail, as does a result that overflows to infinity.
    std::optional<double> run() {
        skip();
        if (peek() == QLatin1Char('='))
            ++m_i;
        const double v = expression();
        skip();
        if (m_i != m_s.size() || std::isnan(v) || std::isinf(v))
            return std::nullopt;
        return v;
    }

private:
    static constexpr double kFail = std::numeric_limits<double>::quiet_NaN();

    // Past the end this is a null character, which matches no operator or bracket, so callers can
    // compare without a bounds check.
    QChar peek() const { return m_i < m_s.size() ? m_s[m_i] : QChar(); }
    void skip() {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }

    // The loop makes equal operators group from the left: 10-4-3 is (10-4)-3 = 3. Each operand is
    // a whole term, so 2+3*4 gives 14.
    double expression() {
        double v = term();
        for (;;) {
            skip();
            const QChar op = peek();
            if (op != QLatin1Char('+') && op != QLatin1Char('-'))
                return v;
            ++m_i;
            const double w = term();
            v = op == QLatin1Char('+') ? v + w : v - w;
        }
    }

    double term() {
        double v = factor();
        for (;;) {
            skip();
            const QChar op = peek();
            if (op != QLatin1Char('*') && op != QLatin1Char('/'))
                return v;
            ++m_i;
            const double w = factor();
            // Division by zero becomes NaN and not infinity, because an infinity could disappear
            // again: 1/(1/0) would come out as 0.
            if (op == QLatin1Char('/'))
                v = w == 0 ? kFail : v / w;
            else
                v = v * w;
        }
    }

    // A sign applies to the factor after it and may be repeated, so --2 is 2.
    double factor() {
        skip();
        if (peek() == QLatin1Char('-')) {
            ++m_i;
            return -factor();
        }
        if (peek() == QLatin1Char('+')) {
            ++m_i;
            return factor();
        }
        return primary();
    }

    // Reads "A1" or "A1:B2" at the cursor.
    bool range(int& r1, int& c1, int& r2, int& c2) {
        static const QRegularExpression ref(
            QStringLiteral("\\$?[A-Za-z]{1,3}\\$?\\d+(?::\\$?[A-Za-z]{1,3}\\$?\\d+)?"));
        const auto match = ref.match(m_s, m_i, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
        // Letters and digits directly before a bracket, as in "LOG10(", belong to a function name
        // and not to a cell.
        if (!match.hasMatch() || (m_i + match.capturedLength() < m_s.size() &&
                                  m_s[m_i + match.capturedLength()] == QLatin1Char('(')))
            return false;
        const QStringList parts = match.captured(0).split(QLatin1Char(':'));
        if (!parseCellAddress(parts[0], r1, c1))
            return false;
        r2 = r1;
        c2 = c1;
        if (parts.size() == 2 && !parseCellAddress(parts[1], r2, c2))
            return false;
        // Corners may come in either order: B3:A1 becomes rows 1 to 3 and columns 1 to 2, which
        // the loops over a range rely on.
        if (r2 < r1)
            std::swap(r1, r2);
        if (c2 < c1)
            std::swap(c1, c2);
        // The cursor moves only on success, so after a false result the caller can read the same
        // text as something else.
        m_i += match.capturedLength();
        return true;
    }

    // Used for a cell standing as an operand: one that holds neither text nor a number counts as
    // 0, so A1+1 is 1 when A1 is blank.
    double single(int r, int c) {
        const FormulaOperand v = m_cell(r, c);
        if (v.kind == FormulaOperand::Kind::Text)
            return kFail; // Excel's #VALUE!
        return v.kind == FormulaOperand::Kind::Number ? v.number : 0.0;
    }

    double primary() {
        skip();
        if (peek() == QLatin1Char('(')) {
            ++m_i;
            const double v = expression();
            skip();
            if (peek() != QLatin1Char(')'))
                return kFail;
            ++m_i;
            return v;
        }
        if (peek().isDigit() || peek() == QLatin1Char('.')) {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == QLatin1Char('.')))
                ++m_i;
            if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('E') || m_s[m_i] == QLatin1Char('e'))) {
                ++m_i;
                if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('+') || m_s[m_i] == QLatin1Char('-')))
                    ++m_i;
                while (m_i < m_s.size() && m_s[m_i].isDigit())
                    ++m_i;
            }
            bool ok = false;
            const double v = m_s.mid(start, m_i - start).toDouble(&ok);
            return ok ? v : kFail;
        }
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        // A range of several cells has no single value outside a function's arguments; A1:A1 is
        // still one cell.
        if (range(r1, c1, r2, c2))
            return r1 == r2 && c1 == c2 ? single(r1, c1) : kFail;
        // A function call.
        const qsizetype start = m_i;
        while (m_i < m_s.size() && m_s[m_i].isLetter())
            ++m_i;
        const QString name = m_s.mid(start, m_i - start).toUpper();
        skip();
        if (name.isEmpty() || peek() != QLatin1Char('('))
            return kFail;
        ++m_i;
        double sum = 0;
        double count = 0;
        // Starting from the infinities lets the first number taken replace both.
        double low = std::numeric_limits<double>::infinity();
        double high = -std::numeric_limits<double>::infinity();
        auto take = [&](double v) {
            sum += v;
            count += 1;
            low = std::min(low, v);
            high = std::max(high, v);
        };
        skip();
        if (peek() != QLatin1Char(')')) {
            for (;;) {
                skip();
                // An argument that starts with a reference may be a range or the beginning of an
                // expression. In SUM(A1*2,B1:B3) the "*" after A1 shows the latter, so the cursor
                // goes back and the argument is evaluated as a whole. With A1=5, B1=1, text in B2
                // and B3=4, the sum is 10+1+4 = 15 and the count 3. A reference alone is treated
                // as a range, so text in it is skipped, whereas in A1*2 it would be a failure.
                const qsizetype before = m_i;
                if (range(r1, c1, r2, c2)) {
                    skip();
                    if (peek() == QLatin1Char(',') || peek() == QLatin1Char(';') ||
                        peek() == QLatin1Char(')')) {
                        // Over a range the functions pass text and blanks by.
                        for (int r = r1; r <= r2; ++r)
                            for (int c = c1; c <= c2; ++c) {
                                const FormulaOperand v = m_cell(r, c);
                                if (v.kind == FormulaOperand::Kind::Number)
                                    take(v.number);
                            }
                    } else {
                        m_i = before;
                        take(expression());
                    }
                } else {
                    take(expression());
                }
                skip();
                // Either separator is accepted, even mixed within one call.
                if (peek() == QLatin1Char(',') || peek() == QLatin1Char(';')) {
                    ++m_i;
                    continue;
                }
                break;
            }
        }
        skip();
        if (peek() != QLatin1Char(')'))
            return kFail;
        ++m_i;
        // The name is looked up only after the arguments have been read, so an unknown function
        // fails here. With no numbers taken, SUM and COUNT give 0.
        if (name == QLatin1String("SUM"))
            return sum;
        if (name == QLatin1String("COUNT"))
            return count;
        // An average of nothing would divide by zero, so it fails, while MIN and MAX give 0 in the
        // same case.
        if (name == QLatin1String("AVERAGE"))
            return count > 0 ? sum / count : kFail;
        if (name == QLatin1String("MIN"))
            return count > 0 ? low : 0;
        if (name == QLatin1String("MAX"))
            return count > 0 ? high : 0;
        return kFail;
    }

    const QString& m_s;
    const std::function<FormulaOperand(int, int)>& m_cell;
    qsizetype m_i = 0;
};

} // namespace

// References have to be in A1 form; an R1C1 formula goes through r1c1ToA1() first. The lookup is
// called again for a cell that the formula mentions twice, as no values are kept.
std::optional<double> evaluateFormula(const QString& a1Formula,
                                      const std::function<FormulaOperand(int row, int column)>& cell) {
    return Evaluator(a1Formula, cell).run();
}

} // namespace office
