#pragma once

// What the picture helper velkora-picture and the program say to each other
// (PictureProcess starts it, src/picturehelper/main.cpp is the helper).
//
//   velkora-picture [--turn] DESCRIPTOR
//
// The helper decodes the picture open on DESCRIPTOR, which the program leaves
// open for it (the file the user picked, or a memory file holding stored
// bytes), turned as its EXIF orientation says with --turn. It writes to its standard output:
//   "velkora-picture 3\n"
// then, once it knows the picture's size (as it stands turned),
//   "S <width> <height>\n"
// and waits for "<width> <height>\n" on its standard input: the size to decode
// it at, which the program takes back no larger (its callers know the size
// they show or keep a picture at; a decoder that decodes smaller does the
// least work); then either
//   "R <failure>\n"    refused: 1 unreadable, 2 not a picture, 3 too large
// (before or after the size; "R 3 <width> <height>\n" where the size is
// known, as it stands turned) or, only after it,
//   "P <width> <height> <format> <bytes a row> <colours>\n"
// followed by the colour table (4 bytes a colour, 0xAARRGGBB little endian)
// and the rows of QImage::Format <format>, top row first. Before that line,
//   "M\n"
// says that the helper's memory ran out (an allocation was refused): the
// picture is too large, whatever the helper says or does after it, and the
// program ends it at once. After its answer the helper writes nothing (a
// byte more is a refusal, and the helper is ended at once) and ends with 0;
// one that has not ended a few seconds later is ended, its answer kept. A
// size the helper tells is shown to the user only where it is no larger than
// the size the picture's header declares, as the program reads it
// (PictureCheck).
//
// The helper decodes within the memory it is given (its limit of data, as
// the program sets it), less what it holds itself.

#include <QtGlobal>

namespace ui::picture {

inline constexpr char kHeader[] = "velkora-picture 3";
inline constexpr char kTurn[] = "--turn";

// The helper's memory: enough for the largest picture the program reads (a
// 50-megapixel GIF whose first picture is to be undone, 423 MB, or a
// progressive JPEG without chroma subsampling, 345 MB with its 300 MB of
// coefficients, read at a document's 4,000 pixels), and never more than a
// quarter of the machine's memory.
inline constexpr qint64 kMostMemory = 560LL << 20;
// What the helper holds of it before a picture: its libraries' data, its
// threads' stacks, the heap's own.
inline constexpr qint64 kOwnMemory = 56LL << 20;

} // namespace ui::picture
