#!/usr/bin/env python3
"""Pastes the clipboard into a new LibreOffice Draw or Writer document through
UNO, saves the document, and prints what landed in it, one "key=value" a line:
shapes, type, width and height (0.01 mm), graphic_type (1 bitmap, 2 vector),
mime (the graphic's type) and pictures (the picture files of the saved
document, such as Pictures/1000....svm).

Usage: libreoffice_paste.py PIPE_NAME draw|writer SAVED_FILE
LibreOffice must be running with --accept="pipe,name=PIPE_NAME;urp;".
"""
import os
import sys
import time
import zipfile

import uno

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from office_bridge import connect, desktop_of, dispatch, prop, terminate  # noqa: E402


def pasted_shapes(document, writer):
    if writer:
        graphics = document.getGraphicObjects()
        return [graphics.getByIndex(i) for i in range(graphics.getCount())]
    page = document.getDrawPages().getByIndex(0)
    return [page.getByIndex(i) for i in range(page.getCount())]


def main():
    pipe, module, saved = sys.argv[1], sys.argv[2], sys.argv[3]
    writer = module == "writer"
    context = connect(pipe)
    desktop = desktop_of(context)
    factory = "private:factory/swriter" if writer else "private:factory/sdraw"
    document = desktop.loadComponentFromURL(factory, "_blank", 0, (prop("Hidden", False),))
    shapes = []
    for _ in range(20):
        dispatch(context, document, ".uno:Paste")
        shapes = pasted_shapes(document, writer)
        if shapes:
            break
        time.sleep(0.5)
    print("shapes=%d" % len(shapes))
    if shapes:
        shape = shapes[0]
        print("type=%s" % shape.getShapeType())
        size = shape.getSize()
        print("width=%d" % size.Width)
        print("height=%d" % size.Height)
        info = shape.getPropertySetInfo()
        graphic = shape.getPropertyValue("Graphic") if info.hasPropertyByName("Graphic") else None
        print("graphic_type=%d" % (graphic.getPropertyValue("GraphicType") if graphic else -1))
        print("mime=%s" % (graphic.getPropertyValue("MimeType") if graphic else ""))
    document.storeToURL(uno.systemPathToFileUrl(saved), ())
    with zipfile.ZipFile(saved) as saved_zip:
        pictures = [n for n in saved_zip.namelist() if n.startswith("Pictures/")]
    print("pictures=%s" % " ".join(pictures))
    document.close(True)
    terminate(desktop)


main()
