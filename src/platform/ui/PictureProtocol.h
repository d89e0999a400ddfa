#pragma once

// What the picture helper velkora-picture and the program say to each other
// (PictureProcess starts it, src/picturehelper/main.cpp is the helper).
//
//   velkora-picture [--turn] DESCRIPTOR
//
// The helper decodes the picture open on DESCRIPTOR, which the program leaves
// open for it (the file the user picked, or a memory file holding stored
// bytes), turned as its EXIF orientation says with --turn. It writes to its standard output:
//   "velkora-picture 2\n"
// then, once it knows the picture's size (as it stands turned),
//   "S <width> <height>\n"
// and waits for "<width> <height>\n" on its standard input: the size to decode
// it at, which the program takes back no larger (its callers know the size
// they show or keep a picture at; a decoder that decodes smaller does the
// least work); then either
//   "R <failure>\n"    refused: 1 unreadable, 2 not a picture, 3 too large
// (before or after the size) or, only after it,
//   "P <width> <height> <format> <bytes a row> <colours>\n"
// followed by the colour table (4 bytes a colour, 0xAARRGGBB little endian)
// and the rows of QImage::Format <format>, top row first.

namespace ui::picture {

inline constexpr char kHeader[] = "velkora-picture 2";
inline constexpr char kTurn[] = "--turn";

} // namespace ui::picture
