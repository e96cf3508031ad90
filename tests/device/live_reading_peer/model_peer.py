"""The link tests' pymodbus peer (../peer/pymodbus_peer.py) with holding registers of our choosing:

    model_peer.py rtu <device> <slave> [<register>=<value>]...
    model_peer.py tcp <unit> [<register>=<value>]...

Registers not named are 0; values are 0..65535. Prints "ready" / "ready <port>" once it serves.
"""
import asyncio
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peer"))
import pymodbus_peer  # noqa: E402
from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext  # noqa: E402


def seeded_context(seeds):
    def context(unit):
        values = [0] * 301
        for register, value in seeds.items():
            values[register + 1] = value  # pymodbus addresses a register one above its wire number
        block = ModbusSequentialDataBlock(0, values)
        return ModbusServerContext(slaves={unit: ModbusSlaveContext(hr=block)}, single=False)
    return context


def main():
    rtu = sys.argv[1] == "rtu"
    fixed = 4 if rtu else 3
    seeds = {int(r, 0): int(v, 0) for r, v in (a.split("=") for a in sys.argv[fixed:])}
    pymodbus_peer.context = seeded_context(seeds)
    if rtu:
        asyncio.run(pymodbus_peer.serve_rtu(sys.argv[2], int(sys.argv[3])))
    else:
        asyncio.run(pymodbus_peer.serve_tcp(int(sys.argv[2])))


if __name__ == "__main__":
    main()
