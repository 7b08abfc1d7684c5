"""The eleven song files: public-domain melodies written as note names.

The game plays only the naturals of C major over three octaves (C3..B5), so
every tune is written in C major or A minor; sharps of the originals are
resolved to the nearest natural that keeps the line recognisable.

A song file holds exactly the keys "1" .. w-1 that the game plays before it
wraps; a tune shorter than that simply starts over to fill the file.
"""
import plistlib

LETTERS = "CDEFGAB"


def note_number(name):
    """'E4' -> 23: group (octave - 2) then scale degree (C = 1 .. B = 7)."""
    letter, octave = name[0], int(name[1:])
    if letter not in LETTERS or not 3 <= octave <= 5:
        raise ValueError("not a playable note: " + name)
    return 10 * (octave - 2) + LETTERS.index(letter) + 1


def parse(text):
    return [note_number(tok) for tok in text.split()]


# file: (wrap value w, tune, melody). "|" only marks phrases for the reader.
SONGS = {
    "ailisi.plist": (54, "Für Elise (Beethoven)", """
        E5 D5 E5 D5 E5 B4 D5 C5 A4 | C4 E4 A4 B4 | E4 G4 B4 C5 |
        E4 E5 D5 E5 D5 E5 B4 D5 C5 A4 | C4 E4 A4 B4 | E4 C5 B4 A4 |
        B4 C5 D5 E5 | G4 F5 E5 D5 | F4 E5 D5 C5 | E4 D5 C5 B4 | E4 E5
    """),
    "sky.plist": (60, "Greensleeves (traditional English)", """
        A4 C5 D5 E5 F5 E5 D5 B4 G4 A4 B4 C5 A4 A4 G4 A4 B4 G4 E4 |
        A4 C5 D5 E5 F5 E5 D5 B4 G4 A4 B4 C5 B4 A4 G4 F4 G4 A4 A4 |
        G5 G5 F5 E5 D5 B4 G4 A4 B4 C5 A4 A4 G4 A4 B4 G4 E4 |
        G5 G5 F5 E5
    """),
    "nongfu.plist": (50, "Old MacDonald Had a Farm (traditional)", """
        C5 C5 C5 G4 A4 A4 G4 | E5 E5 D5 D5 C5 |
        G4 C5 C5 C5 G4 A4 A4 G4 | E5 E5 D5 D5 C5 |
        G4 G4 C5 C5 C5 | G4 G4 C5 C5 C5 | C5 C5 |
        C5 C5 C5 G4 A4 A4 G4 | E5 E5 D5 D5 C5
    """),
    "wedding.plist": (63, "Bridal Chorus from Lohengrin (Wagner)", """
        G4 C5 C5 C5 | G4 D5 B4 C5 | G4 C5 F5 F5 E5 D5 C5 B4 C5 D5 |
        G4 C5 C5 C5 | G4 D5 B4 C5 | G4 C5 E5 G5 F5 D5 B4 G4 C5
    """),
    "kanong.plist": (85, "Canon (Pachelbel)", """
        E5 D5 C5 B4 A4 G4 A4 B4 | C5 B4 A4 G4 F4 E4 F4 D4 |
        C4 E4 G4 F4 E4 C4 E4 D4 C4 A3 C4 G4 F4 A4 G4 F4 |
        E4 C4 D4 B4 C5 E5 G5 G4 A4 F4 G4 E4 C4 C5 C5 B4 |
        C5 B4 C5 C4 B3 G4 D4 E4 C4 C5 B4 A4 B4 E5 G5 A5 |
        F5 E5 D5 F5 E5 D5 C5 B4 A4 G4 F4 E4 D4 F4 E4 D4
    """),
    "ff.plist": (35, "Ode to Joy (Beethoven)", """
        E4 E4 F4 G4 G4 F4 E4 D4 C4 C4 D4 E4 E4 D4 D4 |
        E4 E4 F4 G4 G4 F4 E4 D4 C4 C4 D4 E4 D4 C4 C4 |
        D4 D4 E4 C4
    """),
    "entertainer.plist": (85, "The Entertainer (Joplin)", """
        C4 D4 E4 C5 E4 C5 E4 C5 | B4 C5 D5 E5 C5 D5 E5 B4 D5 C5 |
        C4 D4 E4 C5 E4 C5 E4 C5 | A4 G4 F4 A4 C5 E5 D5 C5 A4 D5 |
        C4 D4 E4 C5 E4 C5 E4 C5 | B4 C5 D5 E5 C5 D5 E5 B4 D5 C5 |
        C5 D5 E5 C5 D5 E5 C5 D5 C5 E5 C5 D5 E5 C5 D5 C5 E5 C5 D5 E5 B4 D5 C5
    """),
    "nobody.plist": (50, "Jingle Bells (Pierpont)", """
        E4 E4 E4 | E4 E4 E4 | E4 G4 C4 D4 E4 |
        F4 F4 F4 F4 F4 E4 E4 E4 E4 D4 D4 E4 D4 G4 |
        E4 E4 E4 | E4 E4 E4 | E4 G4 C4 D4 E4 |
        F4 F4 F4 F4 F4 E4 E4 E4 G4 G4 F4 D4 C4
    """),
    "theDawn.plist": (54, "Morning Mood from Peer Gynt (Grieg)", """
        G4 E4 D4 C4 D4 E4 | G4 E4 D4 C4 D4 E4 D4 E4 | G4 E4 G4 A4 E4 A4 G4 E4 D4 C4 |
        G5 E5 D5 C5 D5 E5 | G5 E5 D5 C5 D5 E5 D5 E5 | G5 E5 G5 A5 E5 A5 G5 E5 D5 C5
    """),
    "summer.plist": (104, "The Blue Danube (Johann Strauss II)", """
        C3 C3 E3 G3 G3 G4 G4 E4 E4 | C3 C3 E3 G3 G3 G4 G4 F4 F4 |
        B3 B3 D4 A4 A4 A5 A5 F5 F5 | B3 B3 D4 A4 A4 A5 A5 E5 E5 |
        C3 C3 E3 G3 C4 C5 C5 G4 G4 | C3 C3 E3 G3 C4 C5 C5 A4 A4
    """),
    "liangzhu.plist": (71, "Jasmine Flower / Mo Li Hua (traditional Chinese)", """
        E4 E4 G4 A4 C5 C5 A4 G4 G4 A4 G4 | E4 E4 G4 A4 C5 C5 A4 G4 G4 A4 G4 |
        G4 G4 G4 E4 G4 A4 A4 G4 | E4 D4 E4 G4 E4 D4 C4 C4 D4 C4 |
        E4 D4 C4 E4 D4 E4 G4 A4 C5 A4 G4 | D4 E4 G4 D4 E4 C4 A3 G3 |
        A3 C4 D4 E4 C4 D4 C4 A3 G3
    """),
}


def melody(text):
    return parse(text.replace("|", " "))


def keys_for(name):
    """The note numbers of keys 1 .. w-1, the tune repeated as often as needed."""
    w, _, text = SONGS[name]
    tune = melody(text)
    return [tune[i % len(tune)] for i in range(w - 1)]


def song_plist(name):
    notes = keys_for(name)
    d = {str(i + 1): str(n) for i, n in enumerate(notes)}
    return plistlib.dumps(d, fmt=plistlib.FMT_XML, sort_keys=False)
