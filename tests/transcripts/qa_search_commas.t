# SEARCH takes its two strings each followed by a comma: a missing comma is
# the message that names it, also where another string operand follows the
# string straight away.
>>> input
SEARCH "A" "B",X
SEARCH "CD","ABCD" "X",X
SEARCH "CD","ABCD"CHR(65),X
SEARCH "A"+"B","XAB"+"C",Y
PRINT Y
SEARCH "A"
SEARCH "A","B" X
<<< output
SEARCH "A" "B",X
SYNTAX: MISSING CHARACTER , ERROR
SEARCH "CD","ABCD" "X",X
SYNTAX: MISSING CHARACTER , ERROR
SEARCH "CD","ABCD"CHR(65),X
SYNTAX: MISSING CHARACTER , ERROR
SEARCH "A"+"B","XAB"+"C",Y
PRINT Y
 2
SEARCH "A"
SYNTAX: MISSING CHARACTER , ERROR
SEARCH "A","B" X
SYNTAX: MISSING CHARACTER , ERROR


