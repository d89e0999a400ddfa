#!/usr/bin/python3
"""What LibreOffice itself makes of text: where its line-break finder lets a
line end, how many lines each table cell of a Word document takes in Writer's
layout, and how high each row of a workbook is written and how high Calc's
optimal height makes it.

Reads a request as JSON on standard input and writes the answer as JSON:
  {"breaks": [text, ...]}        -> {"breaks": [[position, ...], ...]}
      the positions before which a line may end (LibreOffice's BreakIterator,
      getLineBreak, locale ru-RU)
  {"writer": [docx, ...]}        -> {"writer": [[table, ...], ...]}
      every table of each document, in order: its rows, each a list of its
      cells' line counts
  {"calc": [xlsx, ...]}          -> {"calc": [[sheet, ...], ...]}
      every sheet: {"name", "rows": [[row, written, optimal, visible, filled], ...],
      "page": {...}}, heights in points; a row is filled when a cell of it
      holds a text, a number or a formula; the page: its "width", "height",
      "top", "bottom", "left", "right" margins (a header's or a footer's
      room taken off), "landscape", the "scale" and "pagesWide"/"pagesTall"
      it is fitted to, its used "columns" width and its repeated "titleRows"
      height, all as Calc has them; the optimal heights are set on a copy of
      the file, which is removed
LibreOffice runs headless in a profile of its own under a temporary folder.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid
import zipfile

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.lang import Locale


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


class Office:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="lo-layout-")
        self.pipe = "velkora" + uuid.uuid4().hex
        self.proc = subprocess.Popen(
            ["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(self.dir + "/profile"),
             "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
             "--accept=pipe,name=%s;urp;" % self.pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        # A busy machine may take long to start it: wait as long as it runs.
        while True:
            try:
                self.ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                if self.proc.poll() is not None:
                    raise RuntimeError("LibreOffice ended before it answered")
                time.sleep(0.2)
        self.smgr = self.ctx.ServiceManager
        self.desktop = self.smgr.createInstanceWithContext("com.sun.star.frame.Desktop", self.ctx)

    def open(self, path, readOnly=True):
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                                 (prop("Hidden", True), prop("ReadOnly", readOnly)))

    def copy(self, path):
        """A copy of the file in the office's own folder, to change and throw away."""
        target = os.path.join(self.dir, "copy-" + uuid.uuid4().hex + os.path.splitext(path)[1])
        shutil.copyfile(path, target)
        return target

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.proc.wait(60)
        except Exception:
            self.proc.kill()
        shutil.rmtree(self.dir, ignore_errors=True)


def cell_lines(view, text):
    """The lines of a cell's text as Writer lays it out: the distinct places
    (page, height) the view cursor stands at, line by line."""
    view.gotoRange(text.getStart(), False)
    end = text.getEnd()
    seen = set()
    while True:
        seen.add((view.getPage(), view.getPosition().Y))
        if not view.goDown(1, False):
            break
        try:
            if text.compareRegionStarts(view, end) < 0:
                break
        except Exception:  # the cursor left the cell
            break
    return len(seen)


def writer_lines(office, path):
    doc = office.open(path)
    try:
        view = doc.getCurrentController().getViewCursor()
        tables = doc.getTextTables()
        # The tables in the order they stand in the text.
        found = [tables.getByIndex(i) for i in range(tables.getCount())]
        anchors = []
        for table in found:
            anchors.append(table.getAnchor().getStart())
        text = doc.getText()
        order = sorted(range(len(found)), key=lambda i: _Key(text, anchors[i]))
        out = []
        for i in order:
            table = found[i]
            rows = []
            for r in range(table.getRows().getCount()):
                row = []
                c = 0
                while True:
                    try:
                        cell = table.getCellByPosition(c, r)
                    except Exception:
                        break
                    if cell is None:
                        break
                    row.append(cell_lines(view, cell.getText()))
                    c += 1
                rows.append(row)
            out.append(rows)
        return out
    finally:
        doc.close(True)


class _Key:
    """Orders ranges of one text by where they start."""

    def __init__(self, text, at):
        self.text = text
        self.at = at

    def __lt__(self, other):
        try:
            return self.text.compareRegionStarts(self.at, other.at) > 0
        except Exception:
            return False


POINTS = 72 / 2540.0  # from hundredths of a millimetre


def page_of(doc, sheet, lastColumn, written):
    """The page a sheet prints on, as its page style sets it, in points
    (`written`: its rows' heights, points)."""
    style = doc.getStyleFamilies().getByName("PageStyles").getByName(sheet.PageStyle)
    value = style.getPropertyValue
    top = value("TopMargin") + (value("HeaderHeight") if value("HeaderIsOn") else 0)
    bottom = value("BottomMargin") + (value("FooterHeight") if value("FooterIsOn") else 0)
    columns = sheet.getColumns()
    width = 0
    for c in range(lastColumn + 1):
        w, shown = columns.getByIndex(c).getPropertyValues(("Width", "IsVisible"))
        width += w if shown else 0
    titles = 0
    if sheet.getPrintTitleRows():
        area = sheet.getTitleRows()
        titles = sum(written[r] for r in range(area.StartRow, min(area.EndRow, len(written) - 1) + 1))
    return {"width": value("Width") * POINTS, "height": value("Height") * POINTS,
            "top": top * POINTS, "bottom": bottom * POINTS,
            "left": value("LeftMargin") * POINTS, "right": value("RightMargin") * POINTS,
            "landscape": bool(value("IsLandscape")), "scale": value("PageScale"),
            "pagesWide": value("ScaleToPagesX"), "pagesTall": value("ScaleToPagesY"),
            "columns": width * POINTS, "titleRows": titles}


def row_heights(office, doc, last):
    """Every sheet's rows up to `last` (by sheet) as Calc holds them: their
    heights, points, and whether each is shown. Read from the workbook stored
    as an Excel file: asked row by row, each row would cross to the office
    and back, seconds for a sheet of a thousand rows."""
    target = os.path.join(office.dir, "heights-" + uuid.uuid4().hex + ".xlsx")
    doc.storeToURL(uno.systemPathToFileUrl(target), (prop("FilterName", "Calc Office Open XML"),))
    try:
        out = []
        with zipfile.ZipFile(target) as stored:
            # Calc writes its sheets in order as sheet1.xml, sheet2.xml, ...
            for s, end in enumerate(last):
                xml = stored.read("xl/worksheets/sheet%d.xml" % (s + 1)).decode("utf-8")
                found = re.search(r'<sheetFormatPr\s[^>]*defaultRowHeight="([0-9.]+)"', xml)
                default = float(found.group(1)) if found else 15.0
                heights = [default] * (end + 1)
                shown = [True] * (end + 1)
                for row in re.finditer(r"<row\s([^>]*)>", xml):
                    attributes = dict(re.findall(r'(\w+)="([^"]*)"', row.group(1)))
                    r = int(attributes.get("r", "0")) - 1
                    if 0 <= r <= end:
                        heights[r] = float(attributes.get("ht", default))
                        shown[r] = attributes.get("hidden", "false") not in ("true", "1")
                out.append((heights, shown))
        return out
    finally:
        os.remove(target)


def calc_heights(office, path):
    # A document opened read-only keeps its rows' heights whatever is asked
    # of it: the optimal heights are set on a copy.
    copy = office.copy(path)
    doc = office.open(copy, readOnly=False)
    try:
        sheets = [doc.getSheets().getByIndex(s) for s in range(doc.getSheets().getCount())]
        last, lastColumn = [], []
        for sheet in sheets:
            cursor = sheet.createCursor()
            cursor.gotoEndOfUsedArea(False)
            last.append(cursor.getRangeAddress().EndRow)
            lastColumn.append(cursor.getRangeAddress().EndColumn)
        written = row_heights(office, doc, last)
        # Calc's optimal height leaves a heading row room for its filter's
        # button, which prints nowhere: the heights are asked for the text
        # alone, the filters taken off the copy.
        unnamed = doc.getPropertyValue("UnnamedDatabaseRanges")
        for s in range(len(sheets)):
            if unnamed.hasByTable(s):
                unnamed.getByTable(s).AutoFilter = False
        for name in doc.DatabaseRanges.getElementNames():
            doc.DatabaseRanges.getByName(name).AutoFilter = False
        for sheet in sheets:
            sheet.getRows().OptimalHeight = True
        optimal = row_heights(office, doc, last)
        out = []
        for s, sheet in enumerate(sheets):
            filled = [False] * (last[s] + 1)
            # Text, numbers, dates and formulas (com.sun.star.sheet.CellFlags).
            for area in sheet.queryContentCells(1 | 2 | 4 | 16).getRangeAddresses():
                for r in range(area.StartRow, min(area.EndRow, last[s]) + 1):
                    filled[r] = True
            heights, visible = written[s]
            out.append({"name": sheet.getName(),
                        "rows": [[r + 1, heights[r], optimal[s][0][r], visible[r], filled[r]]
                                 for r in range(last[s] + 1)],
                        "page": page_of(doc, sheet, lastColumn[s], heights)})
        return out
    finally:
        doc.close(True)
        os.remove(copy)


def line_breaks(office, texts):
    finder = office.smgr.createInstanceWithContext("com.sun.star.i18n.BreakIterator", office.ctx)
    locale = Locale("ru", "RU", "")
    hyphenation = uno.createUnoStruct("com.sun.star.i18n.LineBreakHyphenationOptions")
    options = uno.createUnoStruct("com.sun.star.i18n.LineBreakUserOptions")
    options.applyForbiddenRules = True
    out = []
    for text in texts:
        found = set()
        for p in range(1, len(text) + 1):
            b = finder.getLineBreak(text, p, locale, 0, hyphenation, options).breakIndex
            if 0 < b < len(text):
                found.add(b)
        out.append(sorted(found))
    return out


def main():
    request = json.load(sys.stdin)
    office = Office()
    try:
        answer = {}
        if "breaks" in request:
            answer["breaks"] = line_breaks(office, request["breaks"])
        if "writer" in request:
            answer["writer"] = [writer_lines(office, p) for p in request["writer"]]
        if "calc" in request:
            answer["calc"] = [calc_heights(office, p) for p in request["calc"]]
        json.dump(answer, sys.stdout, ensure_ascii=False)
    finally:
        office.close()


if __name__ == "__main__":
    main()
