#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

struct tiff;

namespace ui {

// libtiff decodes a tile only whole (TIFFReadTile, and its RGBA reading,
// which reads through it): a picture stored in one tile of 8000 x 6000 at 16
// bits a sample is 384 MB decoded at once. Its strips, though, it decodes a
// row at a time (TIFFReadScanline), where the compression allows. So each
// column of a TIFF's tiles is described anew as a picture in strips of its
// own, one strip for each tile, in a directory made here and laid after the
// file's own bytes: libtiff, told to read that directory (TIFFSetSubDirectory),
// decodes the column's rows one by one from the tiles where they lie.
//
// A directory made here is the file's first one with its tags as stored (the
// compression, its tables, the predictor, the samples, ...), but for the
// picture's size, its tiles and where they lie: the column's width and the
// height of its tiles, and its tiles as strips, those of each plane after
// the last plane's where the planes lie apart. libtiff checks it as it checks
// any file.
class TiffTileColumns {
public:
    // The columns of the tiled picture that `tiff` read from `bytes` (`size`
    // of them, its header first). Where `descriptor` is not -1, they are that
    // file's, mapped from `lead` bytes into it: the file is mapped once more,
    // with room after it, and its pages stay the file's (no limit of data
    // counts them). A buffer's bytes are copied.
    TiffTileColumns(tiff* tiff, const unsigned char* bytes, qint64 size, int descriptor, qint64 lead);
    ~TiffTileColumns();
    TiffTileColumns(const TiffTileColumns&) = delete;
    TiffTileColumns& operator=(const TiffTileColumns&) = delete;

    // False when the file's first directory could not be made anew (it is
    // not where the header says, or the memory was refused), or the file
    // claims more columns, or more tiles in a column, than pictures in tiles
    // larger than a band have (at most 64, and 4,096).
    bool isValid() const { return !m_directories.empty(); }
    int columns() const { return static_cast<int>(m_directories.size()); }
    // The file's bytes and the directories after them.
    const unsigned char* bytes() const { return m_bytes; }
    qint64 size() const { return m_size; }
    // Where column `column`'s directory lies among them.
    std::uint64_t directory(int column) const { return m_directories[static_cast<size_t>(column)]; }
    // What it holds that a limit of data counts: the directories, or a
    // buffer's copy too.
    qint64 heldBytes() const { return m_held; }

private:
    void* m_base = nullptr;
    size_t m_length = 0;
    const unsigned char* m_bytes = nullptr;
    qint64 m_size = 0;
    qint64 m_held = 0;
    std::vector<std::uint64_t> m_directories;
};

} // namespace ui
