#!/usr/bin/env python3
"""Opens pictures in LibreOffice Draw through UNO as a user opens a file,
fits the page to the picture LibreOffice placed on it (Draw puts a metafile
on an A4 page) and exports that page as PDF, so the drawing can be compared
pixel by pixel. Prints, for each picture, "NAME=WIDTHxHEIGHT" with the size
LibreOffice gave it in 0.01 mm.

Usage: libreoffice_fit_page.py PIPE_NAME PICTURE PDF [PICTURE PDF ...]
LibreOffice must be running with --accept="pipe,name=PIPE_NAME;urp;".
"""
import os
import sys
import time

import uno
from com.sun.star.awt import Point
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
    # LibreOffice takes a while to open its pipe on a first start.
    for _ in range(120):
        try:
            return resolver.resolve(url)
        except Exception:
            time.sleep(0.5)
    raise SystemExit("could not reach LibreOffice on pipe " + pipe)


def main():
    pipe, pairs = sys.argv[1], sys.argv[2:]
    context = connect(pipe)
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    for picture, pdf in zip(pairs[0::2], pairs[1::2]):
        document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(picture), "_blank", 0,
                                                (prop("Hidden", True),))
        page = document.getDrawPages().getByIndex(0)
        if page.getCount() != 1:
            raise SystemExit("%s: %d shapes on the page" % (picture, page.getCount()))
        shape = page.getByIndex(0)
        size = shape.getSize()
        for border in ("BorderLeft", "BorderRight", "BorderTop", "BorderBottom"):
            page.setPropertyValue(border, 0)
        page.Width, page.Height = size.Width, size.Height
        shape.setPosition(Point(0, 0))
        document.storeToURL(uno.systemPathToFileUrl(pdf), (prop("FilterName", "draw_pdf_Export"),))
        document.close(True)
        print("%s=%dx%d" % (os.path.basename(picture), size.Width, size.Height))
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with LibreOffice


if __name__ == "__main__":
    main()
