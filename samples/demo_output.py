"""Writing the demo files: whole or not at all."""

import os


def write_atomically(path, data: bytes) -> int:
    """Writes `data` beside `path` and moves it into place; returns its size."""
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return len(data)
