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
      every sheet: {"name", "rows": [[row, written, optimal, visible], ...]},
      heights in points
LibreOffice runs headless in a profile of its own under a temporary folder.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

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

    def open(self, path):
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                                 (prop("Hidden", True), prop("ReadOnly", True)))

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


def calc_heights(office, path):
    doc = office.open(path)
    try:
        out = []
        sheets = doc.getSheets()
        for s in range(sheets.getCount()):
            sheet = sheets.getByIndex(s)
            cursor = sheet.createCursor()
            cursor.gotoEndOfUsedArea(False)
            last = cursor.getRangeAddress().EndRow
            rows = sheet.getRows()
            written = [rows.getByIndex(r).Height for r in range(last + 1)]
            visible = [rows.getByIndex(r).IsVisible for r in range(last + 1)]
            rows.OptimalHeight = True
            optimal = [rows.getByIndex(r).Height for r in range(last + 1)]
            points = 72 / 2540.0  # from hundredths of a millimetre
            out.append({"name": sheet.getName(),
                        "rows": [[r + 1, written[r] * points, optimal[r] * points, bool(visible[r])]
                                 for r in range(last + 1)]})
        return out
    finally:
        doc.close(True)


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
