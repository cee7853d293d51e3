# Operator precedence and the unary rules: * and / before + and -, relations
# before AND before OR, NOT and unary minus on their own operand only, a sign
# before a number belonging to the literal, powers grouping from the left.
>>> input
PRINT 2+3*4;(2+3)*4;10-4-3;2/4/2;-3-2
PRINT 1<2 AND 3<4;3 AND 2;0 OR 7;NOT 5;NOT 1=2
PRINT +5;--5;2*-3;--(5);NOT NOT 1;-NOT 0
PRINT NOT 2*3;2*NOT 0;1=1=1;2+3=5;0 AND 1 OR 1
PRINT -2^2;10^2
PRINT 2^3^2=(2^3)^2;2^3^2=2^(3^2);2^-(1)=2^(0-1)
<<< output
PRINT 2+3*4;(2+3)*4;10-4-3;2/4/2;-3-2
 14 20 3 .25-5
PRINT 1<2 AND 3<4;3 AND 2;0 OR 7;NOT 5;NOT 1=2
 1 1 1 0 0
PRINT +5;--5;2*-3;--(5);NOT NOT 1;-NOT 0
 5 5-6 5 1-1
PRINT NOT 2*3;2*NOT 0;1=1=1;2+3=5;0 AND 1 OR 1
 0 2 1 1 1
PRINT -2^2;10^2
12|-3.9999999999 100
8|-4 100
PRINT 2^3^2=(2^3)^2;2^3^2=2^(3^2);2^-(1)=2^(0-1)
 1 0 1


