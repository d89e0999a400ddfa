#pragma once

#include "support/GeneratedSchool.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace printed {
class Folder;
}

// Every Word and Excel document the program makes, written from a generated
// school as the program would write it: the group's documents over each of
// the school's groups, the reports over the whole list (from a data file
// filled from the school), the diary's over its athlete.
namespace school {

enum class Format { Word, Excel };

// One document of the program, and what a check of it on paper may need
// to know. The list of them (documentKinds) is the one place that names
// them all.
struct DocumentKind {
    QString name; // the file's name; a group's document adds "-" and the group's size
    Format format = Format::Word;
    bool perGroup = false; // written once for each group of the school
    // A sheet's first columns (the rows' numbers and names), printed again
    // on every page across; 0: none (and every Word document).
    int nameColumns = 0;
    // A sheet's rows above its table and its heading row (printed again on
    // every page down): the table's data starts below them. 0 for Word.
    int headingRows = 0;
    QString what; // what the program calls it
};
const std::vector<DocumentKind>& documentKinds();
// The kind of that name; nullptr when there is none.
const DocumentKind* documentKind(const QString& name);

// One document as written from a school: where, and what the school put
// into it, so that a check can tell the school's words from the document's
// own headings and captions.
struct Written {
    const DocumentKind* kind = nullptr;
    QString name; // the file's name without its extension
    QString path;
    int group = -1; // School::groups, for a group's document
    // The athletes it names, as the school names them.
    QStringList names;
    // The free texts the school put into it (notes, errors, diary texts,
    // the club's note and site), each whole as written; empty ones left out.
    QStringList texts;
    // The links among them, each whole.
    QStringList links;
    // Every text the school put into it, its tables' cells above all: the
    // names and the free texts, and the dates, scores, amounts, kinds,
    // groups, coaches and bases as the document was handed them. The
    // document's own words (headings, captions, labels) are not among them.
    QStringList data;
};

// Writes the school's documents into the folder, each under its name, and
// tells what it wrote; `only` names the kinds to write (every kind when
// empty). Needs a QApplication (the reports show their wait box, the diary
// draws its charts). A document the program fails to make ends the writing
// with a std::runtime_error that names it.
std::vector<Written> writeDocuments(const School& school, const printed::Folder& folder,
                                    const QStringList& only = {});

} // namespace school
