#!/usr/bin/python3
"""Talks to devsim through pymodbus's clients, an independent Modbus master.

usage: pymodbus_master.py rtu <serial device> | tcp <port>

Reads slave 1's registers 0-3 (100, 200, 65535, 7) and slave 2's register 0 (42), writes
<register 5 (rtu) or 6 (tcp)> := 1234 with function 6 and reads it back, and reads past slave 1's
last register, which must give exception 2. Exit 0 when every answer is right, 1 when one is wrong,
3 when pymodbus is not installed.
"""
import sys

try:
    from pymodbus.client import ModbusSerialClient, ModbusTcpClient
except ImportError as error:
    print(f"pymodbus is not installed for {sys.executable}: {error}")
    sys.exit(3)


def expect(condition, what):
    if not condition:
        raise AssertionError(what)


def read(client, address, count, slave):
    reply = client.read_holding_registers(address, count, slave=slave)
    expect(not reply.isError(), f"read {address}+{count} of slave {slave} failed: {reply}")
    return reply.registers


def run(client, written_register):
    expect(client.connect(), "cannot connect")
    try:
        expect(read(client, 0, 4, 1) == [100, 200, 65535, 7], "slave 1 registers 0-3")
        expect(read(client, 0, 1, 2) == [42], "slave 2 register 0")
        reply = client.write_register(written_register, 1234, slave=1)
        expect(not reply.isError(), f"write failed: {reply}")
        expect((reply.address, reply.value) == (written_register, 1234), f"write echo {reply}")
        expect(read(client, written_register, 1, 1) == [1234], "read back of the written register")
        reply = client.read_holding_registers(199, 2, slave=1)
        expect(reply.isError() and getattr(reply, "exception_code", None) == 2,
               f"read past the last register: {reply}")
    finally:
        client.close()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("rtu", "tcp"):
        print(__doc__)
        return 2
    if sys.argv[1] == "rtu":
        client = ModbusSerialClient(port=sys.argv[2], baudrate=19200, timeout=2)
        written = 5
    else:
        client = ModbusTcpClient("127.0.0.1", port=int(sys.argv[2]), timeout=2)
        written = 6
    try:
        run(client, written)
    except AssertionError as failure:
        print(f"{sys.argv[1]}: {failure}")
        return 1
    print(f"{sys.argv[1]}: all answers right")
    return 0


if __name__ == "__main__":
    sys.exit(main())
