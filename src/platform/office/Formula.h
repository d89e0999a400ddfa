#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace office {

// Cell addresses: rows and columns count from 1; column 1 is "A".
QString columnName(int column);
QString cellAddress(int row, int column); // "C7"
// "C7" or "$C$7"; false for anything else.
bool parseCellAddress(const QString& text, int& row, int& column);

// Turns a formula in R1C1 notation, written into the cell at (row, column),
// into A1 notation: "=SUM(R[-8]C:R[-1]C)" in C10 gives "=SUM(C2:C9)", R5C3
// gives $C$5. Text in double quotes is left alone. Throws office::Error for a
// reference outside the sheet.
QString r1c1ToA1(const QString& formula, int row, int column);

// What a cell holds, as a formula sees it.
struct FormulaOperand {
    enum class Kind { Blank, Number, Text };
    Kind kind = Kind::Blank;
    double number = 0;
};

// Computes the value of an A1 formula with numbers, cell and range
// references, + - * / and parentheses, and SUM, MIN, MAX, AVERAGE, COUNT.
// `cell` gives what a referenced cell holds (a formula cell its value).
// No value for anything else (an unknown function, a division by zero).
std::optional<double> evaluateFormula(const QString& a1Formula,
                                      const std::function<FormulaOperand(int row, int column)>& cell);

} // namespace office
