"""One module a stadium; each gives `FOLDER` and `build()` returning a Model."""
import importlib

STADIUMS = ("FARMSTEAD", "GRIMHOLD", "BEACH", "ALBRECY", "NORRAST", "MESAVORN", "FOREST", "CANDELIS", "PIXEL")


def load(name):
    return importlib.import_module(f"{__name__}.{name.lower()}")
