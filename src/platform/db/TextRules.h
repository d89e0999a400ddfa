#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace db {

// How names compare and sort. Plain functions so that the data layer and the
// windows that sort in memory agree exactly.
namespace text {

QString upper(QStringView s);
QString lower(QStringView s);
// Equality and order without regard to case, for every alphabet.
int compareNoCase(QStringView a, QStringView b);
// The Russian order of names: spaces and punctuation, then digits, then Latin,
// then Cyrillic; "Ё" files with "Е" (after it when the words are otherwise
// equal); case matters only between otherwise equal names, lower case first.
int compareRussian(QStringView a, QStringView b);
// A key for sorting long lists quickly: the plain order of two keys (their
// bytes) is the order compareRussian gives wherever the names differ in more
// than case and Ё; names with equal keys are put in order by compareRussian.
QByteArray russianKey(QStringView s);
// The same orders over UTF-8 bytes as the engine hands them over.
int compareRussianUtf8(const char* a, int na, const char* b, int nb);
int compareNoCaseUtf8(const char* a, int na, const char* b, int nb);
// SQL LIKE with % and _ (and an optional escape character), case-insensitive.
bool like(QStringView pattern, QStringView value, QChar escape = QChar());

} // namespace text
} // namespace db
