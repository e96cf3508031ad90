# Prints what a .hst history file holds, read from the published layout alone (no code of the
# program): one line per fact, texts in UTF-8.
#   header|<generation>|<version>|<model>|<title>|<firmware>|<serial>|<h>|<min>|<s>|<ms>
#   channel|<slot>|<present>|<model>|<device>|<channel>|<tag>|<unit>|<decimals>|<input>|<low>|<high>|<multiplier>
#   samples|<count>
#   time|<row>|<time stamp>                      repr of the double
#   sample|<row>|<slot>|<value>|<state>          every slot of every row; the value as stored
#                                                (x 10^decimals), repr of the number; state "-" where
#                                                the records keep none
# generation: current ("Versão : "), v181 ("Versão - ", 168-byte records), v160 ("Versão - 1.60",
# 88-byte records), oldest (anything else: no version text, 16 slots).
import struct
import sys

CHANNEL = 98


def text(field):
    return field.split(b"\0", 1)[0].decode("cp1252")


def layout(data):
    if data[:9] == "Versão : ".encode("cp1252"):
        return "current", 14, 30, 20, "float"
    if data[:9] == "Versão - ".encode("cp1252"):
        if text(data[:14]) == "Versão - 1.60":
            return "v160", 14, 20, 20, "int16state"
        return "v181", 14, 20, 20, "float"
    return "oldest", 0, 20, 16, "int16"


def main(path):
    data = open(path, "rb").read()
    generation, version_width, model_width, slots, kind = layout(data)
    p = 0
    version = text(data[:version_width]) if version_width else ""
    p += version_width
    model = text(data[p:p + model_width])
    p += model_width
    title = text(data[p:p + 20])
    firmware, = struct.unpack_from("<H", data, p + 20)
    serial = text(data[p + 22:p + 42])
    interval = struct.unpack_from("<4H", data, p + 42)
    p += 50
    print("header|%s|%s|%s|%s|%d|%s|%d|%d|%d|%d" % ((generation, version, model, title, firmware, serial) + interval))
    for k in range(slots):
        r = data[p + k * CHANNEL:p + (k + 1) * CHANNEL]
        decimals = r[88]
        numbers = struct.unpack_from("<4h", r, 90)
        print("channel|%d|%d|%s|%s|%s|%s|%s|%d|%d|%d|%d|%d" % (
            (k, r[0], text(r[1:21]), text(r[21:41]), text(r[41:61]), text(r[61:71]), text(r[71:82]), decimals) + numbers))
    p += slots * CHANNEL
    size = 8 + slots * (8 if kind == "float" else 4)
    count = (len(data) - p) // size
    print("samples|%d" % count)
    for row in range(count):
        at = p + row * size
        time, = struct.unpack_from("<d", data, at)
        print("time|%d|%r" % (row, time))
        for k in range(slots):
            slot = at + 8 + k * (8 if kind == "float" else 4)
            if kind == "float":
                value, state = struct.unpack_from("<fh", data, slot)
            elif kind == "int16state":
                value, state = struct.unpack_from("<hh", data, slot)
            else:
                value, = struct.unpack_from("<h", data, slot)
                state = "-"
            print("sample|%d|%d|%r|%s" % (row, k, float(value), state))


main(sys.argv[1])
