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
import sys

import uno
from com.sun.star.awt import Size

from libreoffice_picture import connect, opened_in_draw, prop


def main():
    pipe, picture, pdf = sys.argv[1:4]
    context = connect(pipe)
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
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
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with LibreOffice


if __name__ == "__main__":
    main()
