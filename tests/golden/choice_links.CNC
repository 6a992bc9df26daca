; G4? takes the side chosen in the list; here "Links", with a tool radius
; of 5.5 units and a smaller drawing surface
G71
G01 X0 Y0 Z5
N1 G4?
G01 X10 Y10 Z5
G01 X10 Y10 Z-1
G01 X10 Y40 Z-1
G01 X40 Y40 Z-1
G01 X40 Y10 Z-1
G01 X10 Y10 Z-1
G01 X10 Y10 Z5
G40
M30
