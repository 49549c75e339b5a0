#!/usr/bin/env python3
"""Pastes the clipboard into a new LibreOffice Draw or Writer document through
UNO, saves the document, and prints what landed in it, one "key=value" a line:
shapes, type, width and height (0.01 mm), graphic_type (1 bitmap, 2 vector),
mime (the graphic's type) and pictures (the picture files of the saved
document, such as Pictures/1000....svm).

Usage: libreoffice_paste.py PIPE_NAME draw|writer SAVED_FILE
LibreOffice must be running with --accept="pipe,name=PIPE_NAME;urp;".
"""
import sys
import time
import zipfile

import uno
from com.sun.star.beans import PropertyValue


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
    smgr = context.ServiceManager
    desktop = smgr.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    hidden = PropertyValue()
    hidden.Name = "Hidden"
    hidden.Value = False
    factory = "private:factory/swriter" if writer else "private:factory/sdraw"
    document = desktop.loadComponentFromURL(factory, "_blank", 0, (hidden,))
    frame = document.getCurrentController().getFrame()
    dispatcher = smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", context)
    shapes = []
    for _ in range(20):
        dispatcher.executeDispatch(frame, ".uno:Paste", "", 0, ())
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
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with LibreOffice


main()
