#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>
#include <vector>

namespace core {

// Stored pictures for a card, a list or a grid: the program's own plain
// bitmaps are decoded in place, in a blink; when one needs the picture
// helper, all are decoded off the window's thread (OffThread), with the wait
// box and its "Остановить" once it takes long. One stop ends the wait and
// every picture still to come, which stays null: its placeholder shows.
class StoredPictures {
public:
    struct Job {
        QByteArray bytes;
        // Decodes the bytes on any thread; a null picture for none.
        std::function<QImage(const QByteArray&)> decode;
    };
    static std::vector<QImage> decode(const std::vector<Job>& jobs);
    static QImage decode(const Job& job);
};

} // namespace core
