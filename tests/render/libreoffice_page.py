#!/usr/bin/env python3
"""Opens a page file in LibreOffice Draw through UNO as a user opens it and
exports it to PDF, so the page's size and text can be read back. Prints
"width=" and "height=", the page's size as Draw reads it from the file, and
"opened_width=" and "opened_height=", the size Draw first shows it at, in
0.01 mm.

A metafile or SVG comes in as one picture on an A4 page (a larger picture
shrunk into the page's printable area): the picture is given its original
size, as Format > Image > Original Size does, and the page is fitted to it
as libreoffice_picture.py does (borders off, the picture at 0,0). A PDF comes
in as a drawing on pages of the PDF's own size, kept as they are.

Usage: libreoffice_page.py PIPE_NAME PAGE_FILE PDF
LibreOffice must be running with --accept="pipe,name=PIPE_NAME;urp;".
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree

import uno  # noqa: E402
from com.sun.star.awt import Size  # noqa: E402

from libreoffice_picture import opened_in_draw  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from office_bridge import connect, desktop_of, prop, terminate  # noqa: E402


def main():
    pipe, picture, pdf = sys.argv[1:4]
    context = connect(pipe)
    desktop = desktop_of(context)
    if picture.lower().endswith(".pdf"):
        document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(picture), "_blank", 0,
                                                (prop("Hidden", True),))
        page = document.getDrawPages().getByIndex(0)
        opened = original = Size(page.Width, page.Height)
    else:
        document, opened, _ = opened_in_draw(desktop, picture)
        page = document.getDrawPages().getByIndex(0)
        shape = page.getByIndex(0)
        original = shape.Graphic.Size100thMM
        shape.setSize(original)
        page.Width, page.Height = original.Width, original.Height
    document.storeToURL(uno.systemPathToFileUrl(pdf), (prop("FilterName", "draw_pdf_Export"),))
    document.close(True)
    print("width=%d" % original.Width)
    print("height=%d" % original.Height)
    print("opened_width=%d" % opened.Width)
    print("opened_height=%d" % opened.Height)
    terminate(desktop)


if __name__ == "__main__":
    main()
