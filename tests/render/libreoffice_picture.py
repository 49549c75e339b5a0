#!/usr/bin/env python3
"""Puts a picture into LibreOffice through UNO as a user does and exports
the result as PDF with the picture at the page's top left corner, so its
drawing can be compared pixel by pixel. Prints "width=" and "height=", the
size LibreOffice gave the picture in 0.01 mm.

draw:   opens the picture in Draw (which puts a metafile on an A4 page), then
        fits the page to the picture and moves the picture to 0,0.
writer: inserts the picture into a new Writer document (Insert > Image),
        then anchors it to the page at 0,0 from the page's edges.

Usage: libreoffice_picture.py PIPE_NAME draw|writer PICTURE PDF
LibreOffice must be running with --accept="pipe,name=PIPE_NAME;urp;".
"""
import os
import sys

import uno
from com.sun.star.awt import Point
from com.sun.star.text.RelOrientation import PAGE_FRAME
from com.sun.star.text.TextContentAnchorType import AT_PAGE

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from office_bridge import connect, desktop_of, dispatch, prop, terminate  # noqa: E402

NONE = 0  # HoriOrientation and VertOrientation: at a position of its own


def opened_in_draw(desktop, picture):
    document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(picture), "_blank", 0, (prop("Hidden", True),))
    page = document.getDrawPages().getByIndex(0)
    if page.getCount() != 1:
        raise SystemExit("%d shapes on the page" % page.getCount())
    shape = page.getByIndex(0)
    size = shape.getSize()
    for border in ("BorderLeft", "BorderRight", "BorderTop", "BorderBottom"):
        page.setPropertyValue(border, 0)
    page.Width, page.Height = size.Width, size.Height
    shape.setPosition(Point(0, 0))
    return document, size, "draw_pdf_Export"


def inserted_in_writer(context, desktop, picture):
    document = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, (prop("Hidden", True),))
    dispatch(context, document, ".uno:InsertGraphic",
             (prop("FileName", uno.systemPathToFileUrl(picture)), prop("AsLink", False)))
    graphics = document.getGraphicObjects()
    if graphics.getCount() != 1:
        raise SystemExit("%d graphics in the document" % graphics.getCount())
    graphic = graphics.getByIndex(0)
    size = graphic.getSize()
    graphic.AnchorType = AT_PAGE
    graphic.AnchorPageNo = 1
    graphic.HoriOrient, graphic.VertOrient = NONE, NONE
    graphic.HoriOrientRelation, graphic.VertOrientRelation = PAGE_FRAME, PAGE_FRAME
    graphic.HoriOrientPosition, graphic.VertOrientPosition = 0, 0
    return document, size, "writer_pdf_Export"


def main():
    pipe, module, picture, pdf = sys.argv[1:5]
    context = connect(pipe)
    desktop = desktop_of(context)
    if module == "writer":
        document, size, export_filter = inserted_in_writer(context, desktop, picture)
    else:
        document, size, export_filter = opened_in_draw(desktop, picture)
    document.storeToURL(uno.systemPathToFileUrl(pdf), (prop("FilterName", export_filter),))
    document.close(True)
    print("width=%d" % size.Width)
    print("height=%d" % size.Height)
    terminate(desktop)


if __name__ == "__main__":
    main()
