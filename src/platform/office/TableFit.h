#pragma once

#include "platform/office/TextLines.h"

#include <vector>

namespace office {

// How a table shares its width among its columns: the one rule of every Word
// table and every sheet the program prints (each in its own units: points
// and a Word table's text size; a sheet's characters and its print zoom).
//
// Every column is at least as wide as its widest piece that a line cannot
// break, with its margins. Of the ways to share the rest of the width, the
// one that makes the table shortest wins (the sum of its rows' heights, a
// row as high as its tallest cell's lines at its column's width); where
// several are about as short, the one nearest the widths the document set.
// The callers make the pieces fit first: a Word table sets its text smaller,
// half a point at a time down to 7 pt, a sheet prints at a smaller zoom,
// down to 60 %, and only where even that is not enough does a piece break.
class TableFit {
public:
    // A cell's content as the rule sees it.
    struct Cell {
        std::vector<TextPiece> pieces;
        double lineHeight = 0; // one line
        double fixed = 0;      // height that no width changes (the space around paragraphs)
        double indent = 0;     // room the cell's text loses besides its column's margins
        double tabStop = 35.4;
        // A picture, made smaller to fit its room, keeping its shape.
        double pictureWidth = 0, pictureHeight = 0;
    };
    struct Row {
        std::vector<int> cells; // per column: an index into Table::cells, or -1 for none
        double least = 0;       // the row is at least this high
        bool exact = false;     // exactly `least` high, whatever its cells hold
    };
    struct Table {
        std::vector<double> preferred; // the widths the document set, the tie-break
        std::vector<double> least;     // each column's least width: its widest piece and its margins
        std::vector<double> pad;       // what a column's margins take of its width
        double total = 0;              // the table's width, to share
        // Rows higher than this (a sheet's, whose rows never break over
        // pages) count a hundred times what they exceed it by: the width
        // goes first where a row would otherwise be cut. 0: none.
        double tallest = 0;
        std::vector<Cell> cells;
        std::vector<Row> rows;
    };

    // The widths, adding up to the table's total, by the rule above (the
    // least widths are to fit the total: see held).
    static std::vector<double> share(const Table& table);

    // The height of each row at `widths`.
    static std::vector<double> rowHeights(const Table& table, const std::vector<double>& widths);
    static double height(const Table& table, const std::vector<double>& widths);
    // Each row's height that no sharing makes it lower than: its least,
    // every cell one line (a picture its space around it alone).
    static std::vector<double> leastHeights(const Table& table);
    static double cellHeight(const Table& table, int column, const Cell& cell, double width);

    // The pieces let break where a table cannot hold them all: `pieces`
    // holds each column's widths of pieces (with its margins); the widest
    // piece of the table is let break, then the next widest, until the
    // widest left of each column fit `total` together. Returns, for each
    // column, how many of its widest pieces break.
    static std::vector<int> breaking(std::vector<std::vector<double>> pieces, double total);
    // Each column's least width: its widest piece but the `breaking` widest.
    static std::vector<double> leastOf(std::vector<std::vector<double>> pieces,
                                       const std::vector<int>& breaking);
};

} // namespace office
