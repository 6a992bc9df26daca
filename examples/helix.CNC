; A bore cut as a helix: three full turns, each 2 mm deeper, metric.
G71
G90
G40
G01 X50 Y70 Z5
G01 X50 Y70 Z0
G02 X50 Y70 I0 J-20 Z-2
G02 X50 Y70 I0 J-20 Z-4
G02 X50 Y70 I0 J-20 Z-6
G01 X50 Y50 Z-6     ; to the centre
G01 X50 Y50 Z5
M30
