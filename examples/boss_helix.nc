%
(boss_helix.nc: CAM-style output without compensation, metric)
(a helical entry round a boss, a square about it in incremental moves,)
(and a quarter arc by radius back to the start of the square)
N1 G90 G94 G17 G21
N2 G54 G49 G80 G40
N3 T2 M6
N4 S10000 M3 M8
N5 G0 X30. Y50. Z5.
N6 Z1.
N7 G1 Z0. F300.
N8 G2 X30. Y50. Z-0.6 I20. J0. F800. (three turns, 0.6 mm each)
N9 X30. Y50. Z-1.2 I20. J0.
N10 X30. Y50. Z-1.8 I20. J0.
N11 G1 X50. Y50.
N12 G91 X20. Y0. (the square, incremental)
N13 Y20.
N14 X-40.
N15 Y-40.
N16 X40.
N17 Y20.
N18 G90 G3 X50. Y70. R20.
N19 G0 Z5.
N20 X0 Y0
N21 M5 M9
N22 M30
%
