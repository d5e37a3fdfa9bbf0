-- The types of object that own fields and user-defined objects know, by name.
INSERT INTO qx__Obiekt (qxo_Id, qxo_Nazwa) VALUES
  (-12, 'Kontrahent'),
  (-14, 'Towar'),
  (-138, 'Konto')
GO
