# Run by Scribus's script plugin: `scribus -g -ns -py scribus_import.py IN OUT`.
# Places the picture IN on an empty A4 page at its top left corner, as
# "File > Import > Import Vector File" does, and exports the page as the PDF OUT.
import sys

import scribus

picture, pdf_path = sys.argv[1], sys.argv[2]
scribus.newDocument((210, 297), (0, 0, 0, 0), scribus.PORTRAIT, 1, scribus.UNIT_MILLIMETERS,
                    scribus.PAGE_1, 0, 1)
scribus.placeVectorFile(picture, 0, 0)
pdf = scribus.PDFfile()
pdf.file = pdf_path
pdf.save()
