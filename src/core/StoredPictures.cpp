/*
 * Turns stored bytes into images, one per job and in job order. The same lambda runs either on the
 * calling thread or through OffThread, and the single-job form goes through the list form.
 */
#include "core/StoredPictures.h"

#include "core/OffThread.h"
#include "platform/ui/BoundedImageReader.h"

#include <algorithm>

namespace core {

std::vector<QImage> StoredPictures::decode(const std::vector<Job>& jobs) {
    const auto all = [&jobs](const OffThread::Progress& progress) {
        std::vector<QImage> pictures;
        pictures.reserve(jobs.size());
        for (const Job& job : jobs) {
            // Empty bytes never reach the job's decoder; their null image keeps results in step
            // with jobs.
            pictures.push_back(job.bytes.isEmpty() ? QImage() : job.decode(job.bytes));
            progress(static_cast<qint64>(pictures.size()), static_cast<qint64>(jobs.size()));
        }
        return pictures;
    };
    // An empty list passes this test too and returns at once.
    if (std::all_of(jobs.begin(), jobs.end(),
                    [](const Job& job) { return ui::BoundedImageReader::decodedHere(job.bytes); }))
        return all([](qint64, qint64) {});
    // A picture stopped, and each after it, comes back null.
    return OffThread::run<std::vector<QImage>>(all, OffThread::Stop::ByUser);
}

QImage StoredPictures::decode(const Job& job) {
    return decode(std::vector<Job>{job}).front();
}

} // namespace core
