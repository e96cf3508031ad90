"""An independent Modbus peer for the link tests: a pymodbus slave (RTU on a serial device) or
server (TCP on 127.0.0.1). Holding register i starts as 1000 + i (i < count, 100 unless given).

    pymodbus_peer.py rtu <device> <slave> [count]
    pymodbus_peer.py tcp <unit> [count]

Prints "ready" (RTU) or "ready <port>" (TCP) on stdout once it serves, then runs until killed.
"""
import asyncio
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server.async_io import ModbusSerialServer, ModbusTcpServer
from pymodbus.transaction import ModbusRtuFramer, ModbusSocketFramer


def context(unit, count=100):
    # pymodbus addresses a holding register one above its number on the wire.
    block = ModbusSequentialDataBlock(0, [0] + [1000 + i for i in range(count)])
    return ModbusServerContext(slaves={unit: ModbusSlaveContext(hr=block)}, single=False)


async def serve_rtu(device, unit, count):
    server = ModbusSerialServer(context(unit, count), ModbusRtuFramer, port=device, baudrate=19200,
                                ignore_missing_slaves=True)
    await server.start()
    print("ready", flush=True)
    await server.serve_forever()


async def serve_tcp(unit, count):
    server = ModbusTcpServer(context(unit, count), ModbusSocketFramer, address=("127.0.0.1", 0),
                             defer_start=False)
    task = asyncio.ensure_future(server.serve_forever())
    await server.serving
    port = server.server.sockets[0].getsockname()[1]
    print("ready", port, flush=True)
    await task


def main():
    if sys.argv[1] == "rtu":
        count = int(sys.argv[4]) if len(sys.argv) > 4 else 100
        asyncio.run(serve_rtu(sys.argv[2], int(sys.argv[3]), count))
    else:
        count = int(sys.argv[3]) if len(sys.argv) > 3 else 100
        asyncio.run(serve_tcp(int(sys.argv[2]), count))


if __name__ == "__main__":
    main()
