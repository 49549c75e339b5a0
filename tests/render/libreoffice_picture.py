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
import sys
import time

import uno
from com.sun.star.awt import Point
from com.sun.star.beans import PropertyValue
from com.sun.star.text.RelOrientation import PAGE_FRAME
from com.sun.star.text.TextContentAnchorType import AT_PAGE

NONE = 0  # HoriOrientation and VertOrientation: at a position of its own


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
    frame = document.getCurrentController().getFrame()
    dispatcher = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", context)
    dispatcher.executeDispatch(frame, ".uno:InsertGraphic", "", 0,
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
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    if module == "writer":
        document, size, export_filter = inserted_in_writer(context, desktop, picture)
    else:
        document, size, export_filter = opened_in_draw(desktop, picture)
    document.storeToURL(uno.systemPathToFileUrl(pdf), (prop("FilterName", export_filter),))
    document.close(True)
    print("width=%d" % size.Width)
    print("height=%d" % size.Height)
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with LibreOffice


if __name__ == "__main__":
    main()
