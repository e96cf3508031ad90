"""An independent Modbus peer for the link tests: a pymodbus slave (RTU on a serial device) or
server (TCP on 127.0.0.1). Holding register i starts as 1000 + i (i < 100).

    pymodbus_peer.py rtu <device> <slave>
    pymodbus_peer.py tcp <unit>
    pymodbus_peer.py tcp-short <unit>
    pymodbus_peer.py tcp-late <unit> <ms>
    pymodbus_peer.py tcp-queue <unit> <ms>

tcp-short answers a read of several registers with one register fewer than asked, its byte count and
length consistent with what it sends (a faulty gateway). tcp-late puts each reply on the line <ms>
milliseconds after its request came, whatever came in between (a gateway's latency). tcp-queue takes
<ms> milliseconds to serve each request and serves one at a time, holding the server meanwhile, so a
request that comes while another is served is answered after it (a gateway in front of a serial line).
A unit it does not serve gets no answer over either link. Prints "ready" (RTU) or "ready <port>" (TCP) on stdout once it serves, then runs until killed.
"""
import asyncio
import sys
import time

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.exceptions import NoSuchSlaveException
from pymodbus.server.async_io import ModbusConnectedRequestHandler, ModbusSerialServer, ModbusTcpServer
from pymodbus.transaction import ModbusRtuFramer, ModbusSocketFramer


class ShortSlaveContext(ModbusSlaveContext):
    def getValues(self, fc_as_hex, address, count=1):
        values = super().getValues(fc_as_hex, address, count)
        return values[:-1] if count > 1 else values


class Line:
    """How a server that serves one request at a time takes its requests; changed while it serves."""

    def __init__(self, service_ms):
        self.service_ms = service_ms
        self.to_drop = 0  # requests still to be served without a reply
        self.served = 0  # requests served so far, answered or not


def busy_context(line):
    class BusySlaveContext(ModbusSlaveContext):
        def getValues(self, fc_as_hex, address, count=1):
            time.sleep(line.service_ms / 1000.0)  # holds the event loop: nothing else is served meanwhile
            line.served += 1
            if line.to_drop > 0:
                line.to_drop -= 1
                raise NoSuchSlaveException("reply lost")  # served, and no reply goes out
            return super().getValues(fc_as_hex, address, count)

    return BusySlaveContext


def late_handler(delay_ms):
    class LateHandler(ModbusConnectedRequestHandler):
        def _send_(self, data):
            asyncio.get_running_loop().call_later(delay_ms / 1000.0, self.transport.write, data)

    return LateHandler


def context(unit, slave_context=ModbusSlaveContext):
    # pymodbus addresses a holding register one above its number on the wire.
    block = ModbusSequentialDataBlock(0, [0] + [1000 + i for i in range(100)])
    return ModbusServerContext(slaves={unit: slave_context(hr=block)}, single=False)


async def serve_rtu(device, unit):
    server = ModbusSerialServer(context(unit), ModbusRtuFramer, port=device, baudrate=19200,
                                ignore_missing_slaves=True)
    await server.start()
    print("ready", flush=True)
    await server.serve_forever()


async def serve_tcp(unit, short=False, delay_ms=0, line=None):
    handler = late_handler(delay_ms) if delay_ms else None
    slave_context = ShortSlaveContext if short else busy_context(line) if line else ModbusSlaveContext
    server = ModbusTcpServer(context(unit, slave_context), ModbusSocketFramer, address=("127.0.0.1", 0),
                             handler=handler, defer_start=False, ignore_missing_slaves=True)
    task = asyncio.ensure_future(server.serve_forever())
    await server.serving
    port = server.server.sockets[0].getsockname()[1]
    print("ready", port, flush=True)
    await task


def main():
    if sys.argv[1] == "rtu":
        asyncio.run(serve_rtu(sys.argv[2], int(sys.argv[3])))
    elif sys.argv[1] == "tcp-late":
        asyncio.run(serve_tcp(int(sys.argv[2]), delay_ms=int(sys.argv[3])))
    elif sys.argv[1] == "tcp-queue":
        asyncio.run(serve_tcp(int(sys.argv[2]), line=Line(int(sys.argv[3]))))
    else:
        asyncio.run(serve_tcp(int(sys.argv[2]), sys.argv[1] == "tcp-short"))


if __name__ == "__main__":
    main()
