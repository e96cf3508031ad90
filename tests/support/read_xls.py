# Prints what xlrd reads of an .xls file: per sheet its name, size, frozen panes, column widths
# (hidden flag) and every non-empty cell as row,col,kind,value. Run by /usr/bin/python3 (Debian's
# xlrd).
import sys
import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for sheet in book.sheets():
    print("sheet|%s|%d|%d" % (sheet.name, sheet.nrows, sheet.ncols))
    if sheet.panes_are_frozen:
        print("frozen|%d|%d" % (sheet.vert_split_pos, sheet.horz_split_pos))
    for col in sorted(sheet.colinfo_map):
        info = sheet.colinfo_map[col]
        print("width|%d|%d|%d" % (col, info.width, info.hidden))
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_TEXT:
                print("text|%d|%d|%s" % (r, c, cell.value))
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                print("number|%d|%d|%r" % (r, c, cell.value))
