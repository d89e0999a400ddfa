#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

struct tiff;

namespace ui {

// The reader opens a TIFF more than once: each plane of a picture whose
// planes lie apart, each column of a picture's large tiles (below), through
// an opening of its own. libtiff reads every tag of the directory it opens and
// keeps it, and an editor's private tag may hold hundreds of megabytes
// (Photoshop keeps a picture's layers in one): every opening would read it
// again. So the file's bytes are mapped once more, with directories made
// anew after them that keep, of the file's first directory, only the tags the
// decoding of its samples needs (the compression, its tables, the predictor,
// the samples, the bits' order, ...): one for the picture as it is stored;
// and, where the picture's tiles are larger than a band, one for each column
// of its tiles. An opening made on these reads only the header of the file
// and then the directory it is told (TIFFSetSubDirectory).
//
// libtiff decodes a tile only whole (TIFFReadTile, and its RGBA reading,
// which reads through it): a picture stored in one tile of 8000 x 6000 at 16
// bits a sample is 384 MB decoded at once. Its strips, though, it decodes a
// row at a time (TIFFReadScanline), where the compression allows. So each
// column of tiles is described as a picture in strips of its own: the
// column's width, as high as its tiles, one strip for each tile, those of
// each plane after the last plane's where the planes lie apart; an
// uncompressed tile is cut into strips of a few rows, which libtiff reads
// (and copies, where it must turn their bits round) one at a time. libtiff
// checks these directories as it checks any file's.
class TiffLeanDirectories {
public:
    // The directories of the picture that `tiff` read from `bytes` (`size`
    // of them, its header first), with columns of its tiles where `columns`
    // and it is tiled. Where `descriptor` is not -1, the bytes are that
    // file's, mapped from `lead` bytes into it: the file is mapped once more,
    // with room after it, and its pages stay the file's (no limit of data
    // counts them). A buffer's bytes are copied.
    TiffLeanDirectories(tiff* tiff, const unsigned char* bytes, qint64 size, int descriptor, qint64 lead,
                        bool columns);
    ~TiffLeanDirectories();
    TiffLeanDirectories(const TiffLeanDirectories&) = delete;
    TiffLeanDirectories& operator=(const TiffLeanDirectories&) = delete;

    // False when the file's first directory could not be made anew (it is
    // not where the header says, or the memory was refused).
    bool isValid() const { return m_valid; }
    // The file's bytes and the directories after them.
    const unsigned char* bytes() const { return m_bytes; }
    qint64 size() const { return m_size; }
    // Where the picture's own directory lies among them.
    std::uint64_t picture() const { return m_picture; }
    // The columns of tiles: none where they were not asked for, or the file
    // claims more columns, or more strips in a column, than pictures in tiles
    // larger than a band have (at most 64, and 4,096 tiles or 65,536 strips
    // of rows), or a tile lies beyond the file's end.
    int columns() const { return static_cast<int>(m_columns.size()); }
    std::uint64_t column(int column) const { return m_columns[static_cast<size_t>(column)]; }
    // A column's strips: their rows, how many there are in a column (of
    // every plane), and the largest as stored.
    std::uint32_t columnStripRows() const { return m_columnStripRows; }
    qint64 columnStrips() const { return m_columnStrips; }
    qint64 largestColumnStrip() const { return m_largestColumnStrip; }
    // What an opening of one of these directories reads of their tags' values.
    qint64 tagBytes() const { return m_tagBytes; }
    // What it holds that a limit of data counts: the directories, or a
    // buffer's copy too.
    qint64 heldBytes() const { return m_held; }

    // What libtiff reads of the values of the tags of the first directory of
    // the TIFF `bytes` hold (`size` of them), every one of them, as an opening
    // of the file reads it: -1 where the directory is not there.
    static qint64 directoryBytes(const unsigned char* bytes, qint64 size);

private:
    void* m_base = nullptr;
    size_t m_length = 0;
    const unsigned char* m_bytes = nullptr;
    qint64 m_size = 0;
    qint64 m_held = 0;
    bool m_valid = false;
    std::uint64_t m_picture = 0;
    std::vector<std::uint64_t> m_columns;
    std::uint32_t m_columnStripRows = 0;
    qint64 m_columnStrips = 0;
    qint64 m_largestColumnStrip = 0;
    qint64 m_tagBytes = 0;
};

} // namespace ui
