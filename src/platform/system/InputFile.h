#pragma once

#include <QString>

class QFile;

namespace sys {

// Opens a file the user picked, for reading, only when it is a regular file.
// Opening a FIFO waits for a writer that never comes, and a device or a
// folder is no file to read: these are refused at once, before anything is
// read. Refusals are told in Russian and name the file; the system's own
// (English) words never reach the user.
class InputFile {
public:
    // LinkLoop: the path runs through symbolic links that lead to one
    // another, so there is no file at its end to read.
    enum class Refusal { None, Missing, Folder, NotRegular, Denied, Failed, LinkLoop };

    // Opens `path` read-only into `file`; None when it is open.
    static Refusal open(QFile& file, const QString& path);
    // The sentence for the user, naming the file: "Файл «x.txt» не найден."
    static QString message(Refusal refusal, const QString& path);
    // The number the program reports the refusal with: 53 for a file that is
    // not there, 70 for one the user may not read, 75 for the rest.
    static int number(Refusal refusal);
    // open(), throwing sys::NumberedError with number() and message().
    static void openOrThrow(QFile& file, const QString& path);
};

} // namespace sys
