"""The UNO side of the tests that drive LibreOffice: reaching a LibreOffice
started with --accept="pipe,name=PIPE;urp;" (the test starts it, with a
profile of its own, and ends it), and letting it go when the work is done.
"""
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(pipe):
    """The component context of the LibreOffice listening on `pipe`."""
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


def desktop_of(context):
    return context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)


def dispatch(context, document, command, arguments=()):
    """Runs a menu command (".uno:Paste") in the document's frame."""
    frame = document.getCurrentController().getFrame()
    dispatcher = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", context)
    return dispatcher.executeDispatch(frame, command, "", 0, tuple(arguments))


def terminate(desktop):
    """Asks LibreOffice to end; the test that started it waits for that."""
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with LibreOffice
