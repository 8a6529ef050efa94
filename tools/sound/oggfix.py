"""Makes sox's Ogg output reproducible: sox picks a random stream serial number; this sets a
fixed one and recomputes each page's checksum."""

SERIAL = 0x46575241  # any fixed value


def _crc_table():
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) if r & 0x80000000 else (r << 1)
            r &= 0xFFFFFFFF
        table.append(r)
    return table


_TABLE = _crc_table()


def _crc(data):
    c = 0
    for b in data:
        c = ((c << 8) & 0xFFFFFFFF) ^ _TABLE[((c >> 24) ^ b) & 0xFF]
    return c


def fix_serial(path, serial=SERIAL):
    data = bytearray(open(path, "rb").read())
    i = 0
    while i < len(data):
        if data[i:i + 4] != b"OggS":
            raise ValueError("%s: not an Ogg page at byte %d" % (path, i))
        segments = data[i + 26]
        length = 27 + segments + sum(data[i + 27:i + 27 + segments])
        data[i + 14:i + 18] = serial.to_bytes(4, "little")
        data[i + 22:i + 26] = b"\0\0\0\0"
        data[i + 22:i + 26] = _crc(data[i:i + length]).to_bytes(4, "little")
        i += length
    with open(path, "wb") as f:
        f.write(data)
