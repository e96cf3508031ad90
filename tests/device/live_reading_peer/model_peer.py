"""The link tests' pymodbus peer (../peer/pymodbus_peer.py) with holding registers of our choosing:

    model_peer.py rtu <device> <slave> [<register>=<value>]...
    model_peer.py tcp <unit> [<register>=<value>]...
    model_peer.py tcp-queue <unit> <ms> [<register>=<value>]...

tcp-queue serves one request at a time, each taking <ms> milliseconds (pymodbus_peer.py tcp-queue).

Registers not named are 0; values are 0..65535. Prints "ready" / "ready <port>" once it serves. While it
serves it takes commands on stdin, one a line, and answers each with "ok" once it holds:

    set <register> <value>    the holding register takes the value
    silence                   the slave stops answering
    drop                      tcp-queue: the next request is served without a reply
    service <ms>              tcp-queue: each request takes <ms> milliseconds from the next on
    served                    tcp-queue: answers "ok <n>", n the requests served so far
"""
import asyncio
import os
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peer"))
import pymodbus_peer  # noqa: E402
from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext  # noqa: E402

served = {}  # the server's context and unit, once made


def seeded_context(seeds):
    def context(unit, slave_context=ModbusSlaveContext):
        values = [0] * 301
        for register, value in seeds.items():
            values[register + 1] = value  # pymodbus addresses a register one above its wire number
        block = ModbusSequentialDataBlock(0, values)
        served["context"] = ModbusServerContext(slaves={unit: slave_context(hr=block)}, single=False)
        served["unit"] = unit
        return served["context"]
    return context


async def obey(words):
    context, unit = served["context"], served["unit"]
    if words[0] == "set":
        context[unit].setValues(3, int(words[1], 0), [int(words[2], 0)])
    elif words[0] == "silence" and unit in context:
        del context[unit]  # a unit the server does not hold gets no answer
    elif words[0] == "drop" and "line" in served:
        served["line"].to_drop += 1
    elif words[0] == "service" and "line" in served:
        served["line"].service_ms = int(words[1])


def take_commands(loop):
    for line in sys.stdin:
        if line.split():
            asyncio.run_coroutine_threadsafe(obey(line.split()), loop).result()
            if line.split() == ["served"] and "line" in served:
                print("ok", served["line"].served, flush=True)
            else:
                print("ok", flush=True)


async def serve(mode, args):
    threading.Thread(target=take_commands, args=(asyncio.get_running_loop(),), daemon=True).start()
    if mode == "rtu":
        await pymodbus_peer.serve_rtu(args[0], int(args[1]))
    elif mode == "tcp-queue":
        served["line"] = pymodbus_peer.Line(int(args[1]))
        await pymodbus_peer.serve_tcp(int(args[0]), line=served["line"])
    else:
        await pymodbus_peer.serve_tcp(int(args[0]))


def main():
    mode = sys.argv[1]
    fixed = 3 if mode == "tcp" else 4
    seeds = {int(r, 0): int(v, 0) for r, v in (a.split("=") for a in sys.argv[fixed:])}
    pymodbus_peer.context = seeded_context(seeds)
    asyncio.run(serve(mode, sys.argv[2:fixed]))


if __name__ == "__main__":
    main()
